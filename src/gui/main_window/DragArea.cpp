// Drag-overs and drops on the controls that are no drop target.
#include "main_window/DragArea.h"

#include "main_window/RowDragData.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QPoint>
#include <QWidget>

DragArea::DragArea(QObject *parent, std::function<void(QPoint)> onDragOver)
    : QObject(parent), m_onDragOver(std::move(onDragOver))
{}

void DragArea::cover(QWidget *control)
{
    // The control must take the drag itself, or Qt would hand it on to the frame behind it,
    // which would change the icon.
    control->setAcceptDrops(true);
    control->installEventFilter(this);
}

bool DragArea::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter: {
        auto *enter = static_cast<QDragEnterEvent *>(event);
        if (!Is_Row_Drag(enter->mimeData())) {
            // Nothing of another program is dropped into the window (an octet box would
            // otherwise take dragged text).
            enter->ignore();
            return true;
        }
        // Taken, so that this control is the one the drag is over; the moves refuse the drop.
        enter->acceptProposedAction();
        return true;
    }
    case QEvent::DragMove: {
        auto *move = static_cast<QDragMoveEvent *>(event);
        if (!Is_Row_Drag(move->mimeData()))
            break;
        move->ignore();
        if (m_onDragOver)
            m_onDragOver(move->position().toPoint());
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        if (!Is_Row_Drag(drop->mimeData()))
            break;
        drop->ignore();
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
