/*
 * Paints the whole group box itself: a dark rectangle and a white one shifted by a pixel make the
 * etched line, and the caption goes over it last.
 */
#include "netinfo_window/EtchedFrame.h"

#include <QPainter>

EtchedFrame::EtchedFrame(const QString &title, QWidget *parent) : QGroupBox(title, parent) {}

void EtchedFrame::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QFontMetrics metrics(font());
    // The line runs through the middle of the caption.
    const QRect line = rect().adjusted(0, metrics.height() / 2, -2, -2);
    p.setPen(palette().color(QPalette::Window).darker(160));
    p.drawRect(line);
    p.setPen(QColor(Qt::white));
    // The shifted copy still fits, because the rectangle ends 2 pixels short of the right and
    // bottom edges.
    p.drawRect(line.translated(1, 1));

    const QRect caption(6, 0, metrics.horizontalAdvance(title()) + 2, metrics.height());
    // Clears the line behind the caption before the text is drawn.
    p.fillRect(caption, palette().color(QPalette::Window));
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(caption, Qt::AlignCenter, title());
}
