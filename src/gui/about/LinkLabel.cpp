#include "about/LinkLabel.h"

#include <QMouseEvent>

LinkLabel::LinkLabel(int index, const QString &text, QWidget *parent)
    : QLabel(text, parent), m_index(index)
{
    setObjectName(QStringLiteral("Label1(%1)").arg(index));
    setTextFormat(Qt::PlainText); // an address is shown as it is, never as markup
    setMouseTracking(true);       // moves without a button pressed light the link up
    setCursor(Qt::PointingHandCursor);
}

void LinkLabel::setColour(const QColor &colour)
{
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, colour);
    setPalette(pal);
}

QColor LinkLabel::colour() const
{
    return palette().color(QPalette::WindowText);
}

// The events are accepted so that they do not travel on to the box, whose own mouse-move
// handler would take them for a move over the background.
void LinkLabel::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    emit mouseMoved(m_index);
}

void LinkLabel::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    m_pressed = event->button() == Qt::LeftButton;
}

// A click is a left press and release on the label, as for a button.
void LinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    const bool click = m_pressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click)
        emit clicked(m_index);
}
