// Drag-and-drop copy between rows: every press on a name box drags its row; the drag icon tells
// whether the pointer is over a name box; a drop on a name box copies by OptInfo_Copy.
#pragma once

#include "main_window/DragIcons.h"

#include <QObject>
#include <QPointer>

class QDrag;
class QWidget;
class RosterRows;
struct LoadedSettings;

class DragCopy final : public QObject
{
    Q_OBJECT
public:
    // window is the window the rows belong to (a row is dropped only onto its own window).
    DragCopy(QWidget *window, RosterRows &rows, const LoadedSettings &settings);

    // A press on the name box of row i: the drag of that row, until the button is released.
    void Text1_MouseDown(int i);
    void Text1_DragOver(int k);
    void Frame1_DragOver(int g);
    void Form_DragOver();
    // Row source dropped on the name box of row target: the copy by OptInfo_Copy.
    void Text1_DragDrop(int source, int target);

    // The drag icon of all 30 name boxes.
    const DragIcons &dragIcons() const { return m_dragIcons; }
    DragIcons &dragIcons() { return m_dragIcons; }

private:
    void installDragAreas();

    QWidget *m_window;
    RosterRows &m_rows;
    const LoadedSettings &m_settings;
    DragIcons m_dragIcons;
    QPointer<QDrag> m_drag; // the drag under way
};
