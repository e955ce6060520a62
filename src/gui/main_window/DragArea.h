// How the controls of the main window that are no drop target take part in dragging a row: the
// background and the frames turn the drag icon to "no drop here" (not over the "-" a frame
// paints); the check boxes, octet boxes, toolbar and status bar leave it as it is. A row is
// dropped on none of them, and neither is anything dragged from another program.
#pragma once

#include <QObject>

#include <functional>

class QPoint;
class QWidget;

class DragArea : public QObject
{
    Q_OBJECT
public:
    // onDragOver runs at every drag-over of one of our rows, with the pointer's place in the
    // control; none for a control that leaves the icon alone.
    explicit DragArea(QObject *parent, std::function<void(QPoint)> onDragOver = {});

    // Puts the control under this area: it receives our rows' drags and refuses their drops.
    void cover(QWidget *control);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void(QPoint)> m_onDragOver;
};
