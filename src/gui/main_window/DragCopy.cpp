// Drag-and-drop copy between rows: every press on a name box drags its row; the drag icon tells
// whether the pointer is over a name box; a drop on a name box copies by OptInfo_Copy.
#include "main_window/KIRODA.h"

#include "main_window/DragArea.h"
#include "main_window/RowDragData.h"
#include "settings/SettingReaders.h"

#include <QCheckBox>
#include <QDrag>
#include <QGroupBox>
#include <QLabel>
#include <QStatusBar>
#include <QToolBar>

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

void KIRODA::installDragAreas()
{
    auto *noTarget = new DragArea(this, [this] { Form_DragOver(); });
    noTarget->cover(centralWidget());
    for (int g = 0; g < GroupCount; ++g) {
        auto *frame = new DragArea(this, [this, g] { Frame1_DragOver(g); });
        frame->cover(Frame1[g]);
    }
    // Over these the icon stays as it was last set.
    auto *iconStays = new DragArea(this);
    for (int i = 0; i < SlotCount; ++i) {
        iconStays->cover(Check1[i]);
        for (int j = 0; j < OctetCount; ++j)
            iconStays->cover(Octet[j][i]);
        for (QLabel *dash : Label1[i])
            iconStays->cover(dash);
    }
}

// The press has given the box the focus (T_Index = i) and taken its Tag. The drag starts at
// once, without waiting for the pointer to move; a release without moving drops the row onto
// itself. exec() runs until the button is released.
void KIRODA::Text1_MouseDown(int i)
{
    if (m_drag)
        return; // a press while a drag is under way belongs to that drag
    auto *drag = new QDrag(Text1[i]);
    drag->setMimeData(Make_Row_Drag_Data(this, i));
    showDragIcon(drag, m_dragIcons.current());
    m_drag = drag;
    drag->exec(Qt::CopyAction, Qt::CopyAction); // Qt deletes the drag object afterwards
}

void KIRODA::Text1_DragOver(int k)
{
    static_cast<void>(k); // every name box shows the same icon: the drop will be taken
    m_dragIcons.takeFile(DragIcons::DropHere);
    showDragIcon(m_drag, m_dragIcons.current());
}

void KIRODA::Frame1_DragOver(int g)
{
    static_cast<void>(g);
    Form_DragOver();
}

void KIRODA::Form_DragOver()
{
    m_dragIcons.takeFile(DragIcons::NoDrop);
    showDragIcon(m_drag, m_dragIcons.current());
}

// Row source onto row target: every value copied is the source's as the drop begins, the name
// from its Tag. Values the mode does not copy stay as they were; the source is left alone.
void KIRODA::Text1_DragDrop(int source, int target)
{
    if (source < 0 || source >= SlotCount || target < 0 || target >= SlotCount)
        return;
    const QString name = Text1[source]->Tag;
    const bool ticked = Check1[source]->isChecked();
    std::array<QString, OctetCount> octets;
    for (int j = 0; j < OctetCount; ++j)
        octets[j] = Octet[j][source]->text();

    const CopyParts copy = Copy_Parts(m_context.settings->OptInfo_Copy);
    if (copy.nameAndCheck) {
        // An unchanged text is left alone, so a row dropped onto itself keeps its caret.
        if (Text1[target]->text() != name)
            Text1[target]->setText(name);
        Check1[target]->setChecked(ticked); // a change makes target the current row at once
    }
    if (copy.mac) {
        for (int j = 0; j < OctetCount; ++j) {
            if (Octet[j][target]->text() != octets[j])
                Octet[j][target]->setText(octets[j]); // the box cuts it to its two characters
        }
    }
    Text1[target]->setFocus(Qt::OtherFocusReason);
}
