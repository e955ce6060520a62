#include "main_window/GroupFrame.h"

#include "design/TextsAsTyped.h"
#include "main_window/GroupFrameAccessible.h"

#include <QHelpEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QStyle>

GroupFrame::GroupFrame(QWidget *parent) : QGroupBox(parent)
{
    Install_Group_Frame_Accessible();
}

void GroupFrame::setCaptionFont(const QFont &font)
{
    m_captionFont = font;
    update();
}

void GroupFrame::setDashes(Dashes dashes)
{
    m_dashes = std::move(dashes);
    m_dashLayout.reset();
    update();
}

int GroupFrame::dashAt(QPoint pos) const
{
    for (size_t k = 0; k < m_dashes.places.size(); ++k) {
        if (m_dashes.places[k].contains(pos))
            return static_cast<int>(k);
    }
    return -1;
}

// The tip of a dash holds while the pointer stays on the dash, as a label's did; elsewhere the
// frame shows the group name. Both as typed. (A dash without a tip would hand the request on to
// the frame, as a label without one did.)
bool GroupFrame::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        const int dash = dashAt(help->pos());
        const bool dashTip = dash >= 0 && !m_dashes.toolTip.isEmpty();
        const QString &tip = dashTip ? m_dashes.toolTip : toolTip();
        if (!tip.isEmpty()) {
            Show_Tip_As_Typed(this, *help, tip, dashTip ? m_dashes.places[dash] : QRect());
            return true;
        }
    }
    return QGroupBox::event(event);
}

void GroupFrame::paintEvent(QPaintEvent *event)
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
    if (!text.isEmpty()) {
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

    paintDashes(p, event->region());
}

// The dashes as a label draws its text: centred in its rectangle, clipped to the rectangle where
// the line is larger. The painter's own text drawing does just this for each rectangle, laying the
// text out each time; here it is laid out once and each place draws that line where the painter
// would have drawn it, so that every pixel is the same.
void GroupFrame::paintDashes(QPainter &p, const QRegion &region)
{
    const QFont font = m_dashes.font.resolve(this->font());
    p.setFont(font);
    if (!m_dashLayout || m_dashLayoutFont != font) {
        m_dashLayout = std::make_unique<QTextLayout>(m_dashes.text, font, this);
        QTextOption option;
        option.setTextDirection(layoutDirection());
        m_dashLayout->setTextOption(option);
        m_dashLayout->setCacheEnabled(true);
        m_dashLayout->beginLayout();
        while (true) {
            QTextLine line = m_dashLayout->createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(0x01000000); // unbounded, as for text that is not wrapped
        }
        m_dashLayout->endLayout();
        m_dashLayoutFont = font;
    }
    if (m_dashLayout->lineCount() != 1)
        return; // an empty text draws nothing; "-" is one line
    const QTextLine line = m_dashLayout->lineAt(0);
    const qreal height = line.ascent() + line.descent();
    const qreal width = line.naturalTextWidth();
    const qreal advance = line.horizontalAdvance();

    p.setPen(QPen(palette().brush(QPalette::WindowText), p.pen().widthF()));
    for (const QRect &place : m_dashes.places) {
        if (!region.intersects(place))
            continue;
        const QRectF rect(place);
        const qreal top = rect.y() + (rect.height() - height) / 2;
        const bool clip =
            !rect.contains(QRectF(rect.x() + (rect.width() - width) / 2, top, width, height));
        if (clip) {
            p.save();
            p.setClipRect(rect, Qt::IntersectClip);
        }
        line.draw(&p, QPointF(rect.x() + (rect.width() - advance) / 2, top));
        if (clip)
            p.restore();
    }
}
