// The edit commands' clipboard over the application's QClipboard.
#include "main_window/RowClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {
class SystemRowClipboard final : public RowClipboard
{
public:
    std::optional<QString> readText() override
    {
        QClipboard *clipboard = board();
        if (!clipboard)
            return std::nullopt;
        // An emptied clipboard has no data at all: that is the empty text, as is an owner that
        // does not answer in time (Qt gives up on it by itself and hands over nothing).
        const QMimeData *data = clipboard->mimeData(QClipboard::Clipboard);
        return data && data->hasText() ? data->text() : QString();
    }
    bool writeText(const QString &text) override
    {
        QClipboard *clipboard = board();
        if (!clipboard)
            return false;
        clipboard->setText(text, QClipboard::Clipboard);
        return true;
    }

private:
    static QClipboard *board()
    {
        if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            return nullptr;
        return QGuiApplication::clipboard();
    }
};
} // namespace

std::unique_ptr<RowClipboard> Make_System_Clipboard()
{
    return std::make_unique<SystemRowClipboard>();
}
