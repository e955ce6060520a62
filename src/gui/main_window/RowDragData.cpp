// The data of a dragged row: "<window>:<row>".
#include "main_window/RowDragData.h"

#include "settings/LoadedSettings.h"

#include <QWidget>

namespace {
// The window's address in hexadecimal digits, so the key never contains the ':' that parts it from
// the row.
QByteArray windowKey(const QWidget *window)
{
    return QByteArray::number(reinterpret_cast<quintptr>(window), 16);
}
} // namespace

// The caller owns the new object until it passes it on, as to a QDrag. Row 12 of a window at
// address 0x5a0 is written as "5a0:12".
QMimeData *Make_Row_Drag_Data(const QWidget *window, int i)
{
    auto *data = new QMimeData;
    data->setData(RowDragMimeType, windowKey(window) + ':' + QByteArray::number(i));
    return data;
}

bool Is_Row_Drag(const QMimeData *data)
{
    return data && data->hasFormat(RowDragMimeType);
}

std::optional<int> Row_Of_Drag(const QMimeData *data, const QWidget *window)
{
    if (!Is_Row_Drag(data) || !window)
        return std::nullopt;
    const QList<QByteArray> parts = data->data(RowDragMimeType).split(':');
    if (parts.size() != 2 || parts[0] != windowKey(window))
        return std::nullopt;
    // toInt also returns 0 for text that is no number; only the flag tells that from the real row
    // 0.
    bool ok = false;
    const int row = parts[1].toInt(&ok);
    if (!ok || row < 0 || row >= SlotCount)
        return std::nullopt;
    return row;
}
