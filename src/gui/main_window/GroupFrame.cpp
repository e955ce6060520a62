#include "main_window/GroupFrame.h"

#include "design/TextsAsTyped.h"
#include "main_window/GroupFrameAccessible.h"

#include <QPainter>
#include <QStyle>

GroupFrame::GroupFrame(QWidget *parent) : QGroupBox(parent)
{
    Show_Tooltip_As_Typed(this);
    Install_Group_Frame_Accessible();
}

void GroupFrame::setCaptionFont(const QFont &font)
{
    m_captionFont = font;
    update();
}

void GroupFrame::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // What the caption does not set is inherited, as a widget's own font would be.
    const QFont caption = m_captionFont.resolve(font());
    p.setFont(caption);
    const QFontMetrics metrics(caption, this);
    const int lineY = metrics.height() / 2;

    // Etched: a dark line with a light one inside and below it.
    const QRect outer = rect().adjusted(0, lineY, -2, -2);
    p.setPen(palette().color(QPalette::Dark));
    p.drawRect(outer);
    p.setPen(palette().color(QPalette::Light));
    p.drawRect(outer.translated(1, 1));

    const QString text = title();
    if (text.isEmpty())
        return;
    const bool underline = style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, this);
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine |
                      (underline ? Qt::TextShowMnemonic : Qt::TextHideMnemonic);
    const int indent = metrics.averageCharWidth();
    QRect captionRect =
        metrics.boundingRect(QRect(indent, 0, width(), metrics.height()), flags, text);
    captionRect.setHeight(metrics.height());
    p.fillRect(captionRect.adjusted(-1, 0, 1, 0), palette().brush(QPalette::Window));
    style()->drawItemText(&p, captionRect, flags, palette(), isEnabled(), text,
                          QPalette::WindowText);
}
