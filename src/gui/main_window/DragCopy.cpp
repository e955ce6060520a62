#include "main_window/DragCopy.h"

#include "main_window/DragArea.h"
#include "main_window/RosterRows.h"
#include "main_window/RowDragData.h"
#include "settings/LoadedSettings.h"
#include "settings/SettingReaders.h"

#include <QCheckBox>
#include <QDrag>
#include <QLineEdit>

namespace {
// The drag icon is one picture whatever the drop would do, so it stands for every action.
void showDragIcon(QDrag *drag, const QPixmap &icon)
{
    if (!drag)
        return;
    for (Qt::DropAction action : {Qt::CopyAction, Qt::MoveAction, Qt::LinkAction, Qt::IgnoreAction})
        drag->setDragCursor(icon, action);
}
} // namespace

DragCopy::DragCopy(QWidget *window, RosterRows &rows, const LoadedSettings &settings)
    : m_window(window), m_rows(rows), m_settings(settings)
{
    connect(&rows, &RosterRows::namePressed, this, &DragCopy::Text1_MouseDown);
    connect(&rows, &RosterRows::nameDraggedOver, this, &DragCopy::Text1_DragOver);
    connect(&rows, &RosterRows::rowDropped, this, &DragCopy::Text1_DragDrop);
    installDragAreas();
}

void DragCopy::installDragAreas()
{
    auto *noTarget = new DragArea(this, [this](QPoint) { Form_DragOver(); });
    noTarget->cover(m_rows.background());
    for (int g = 0; g < GroupCount; ++g) {
        GroupFrame *frame = m_rows.Frame1[g];
        // A "-" the frame paints stood for a label of its own, which left the icon alone.
        auto *area = new DragArea(this, [this, frame, g](QPoint at) {
            if (frame->dashAt(at) < 0)
                Frame1_DragOver(g);
        });
        area->cover(frame);
    }
    // Over these the icon stays as it was last set.
    auto *iconStays = new DragArea(this);
    for (int i = 0; i < SlotCount; ++i) {
        iconStays->cover(m_rows.Check1[i]);
        for (int j = 0; j < OctetCount; ++j)
            iconStays->cover(m_rows.Octet[j][i]);
    }
}

// The press has given the box the focus (T_Index = i) and taken its Tag. The drag starts at
// once, without waiting for the pointer to move; a release without moving drops the row onto
// itself. exec() runs until the button is released.
void DragCopy::Text1_MouseDown(int i)
{
    if (m_drag)
        return; // a press while a drag is under way belongs to that drag
    auto *drag = new QDrag(m_rows.Text1[i]);
    drag->setMimeData(Make_Row_Drag_Data(m_window, i));
    showDragIcon(drag, m_dragIcons.current());
    m_drag = drag;
    drag->exec(Qt::CopyAction, Qt::CopyAction); // Qt deletes the drag object afterwards
}

void DragCopy::Text1_DragOver(int k)
{
    static_cast<void>(k); // every name box shows the same icon: the drop will be taken
    m_dragIcons.takeFile(DragIcons::DropHere);
    showDragIcon(m_drag, m_dragIcons.current());
}

void DragCopy::Frame1_DragOver(int g)
{
    static_cast<void>(g);
    Form_DragOver();
}

void DragCopy::Form_DragOver()
{
    m_dragIcons.takeFile(DragIcons::NoDrop);
    showDragIcon(m_drag, m_dragIcons.current());
}

// Row source onto row target: every value copied is the source's as the drop begins, the name
// from its Tag. Values the mode does not copy stay as they were; the source is left alone.
void DragCopy::Text1_DragDrop(int source, int target)
{
    if (source < 0 || source >= SlotCount || target < 0 || target >= SlotCount)
        return;
    const QString name = m_rows.Text1[source]->Tag;
    const bool ticked = m_rows.Check1[source]->isChecked();
    std::array<QString, OctetCount> octets;
    for (int j = 0; j < OctetCount; ++j)
        octets[j] = m_rows.Octet[j][source]->text();

    const CopyParts copy = Copy_Parts(m_settings.OptInfo_Copy);
    if (copy.nameAndCheck) {
        // An unchanged text is left alone, so a row dropped onto itself keeps its caret.
        if (m_rows.Text1[target]->text() != name)
            m_rows.Text1[target]->setText(name);
        m_rows.Check1[target]->setChecked(ticked); // a change makes target the current row at once
    }
    if (copy.mac) {
        for (int j = 0; j < OctetCount; ++j) {
            if (m_rows.Octet[j][target]->text() != octets[j])
                m_rows.Octet[j][target]->setText(
                    octets[j]); // the box cuts it to its two characters
        }
    }
    m_rows.Text1[target]->setFocus(Qt::OtherFocusReason);
}
