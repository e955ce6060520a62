#include "design/ShadowText.h"

#include "accessibility/AccessibleFactory.h"
#include "accessibility/ShownTextAccessible.h"
#include "design/Twips.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>

// Whether the family has a face of its own at least as heavy as bold. The IPA fonts have only
// one weight, and fontconfig does not always embolden them, so bold would come out regular.
static bool hasBoldFace(const QString &family)
{
    const QStringList styles = QFontDatabase::styles(family);
    for (const QString &style : styles) {
        if (QFontDatabase::weight(family, style) >= QFont::Bold)
            return true;
    }
    return false;
}

namespace {
// Painted text: readers are given it as the static text it is.
class ShadowTextAccessible final : public ShownTextAccessible
{
public:
    explicit ShadowTextAccessible(ShadowText *line)
        : ShownTextAccessible(line, QAccessible::StaticText)
    {}

protected:
    QString shownText() const override { return static_cast<const ShadowText *>(widget())->text(); }
};
} // namespace

ShadowText::ShadowText(const QString &text, const QFont &font, const QColor &colour,
                       int shadowTwips, QWidget *parent)
    : QWidget(parent), m_text(text), m_colour(colour), m_shadow(Twips::toPixels(shadowTwips))
{
    Install_Accessible_Interface<ShadowTextAccessible, ShadowText>();
    setFont(font);
    m_syntheticBold = font.bold() && !hasBoldFace(QFontInfo(font).family());
}

void ShadowText::placeAt(int xTwips, int yTwips, int maxWidthTwips)
{
    move(Twips::point(xTwips, yTwips));
    // A fixed-pitch face of the old system set its half-width letters on whole pixels; ours
    // are set on fractions and a long line may run a few pixels further than it was laid out.
    const int maxWidth = Twips::toPixels(maxWidthTwips);
    if (maxWidth > 0 && sizeHint().width() > maxWidth) {
        QFont narrower = font();
        narrower.setStretch(qMax(80, 100 * maxWidth / sizeHint().width()));
        setFont(narrower);
    }
    resize(sizeHint());
}

QSize ShadowText::sizeHint() const
{
    const QFontMetrics metrics(font());
    return QSize(metrics.horizontalAdvance(m_text) + 2 * boldStroke(), metrics.height()) +
           QSize(m_shadow, m_shadow);
}

int ShadowText::boldStroke() const
{
    return m_syntheticBold ? qMax(1, QFontInfo(font()).pixelSize() / 20) : 0;
}

void ShadowText::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::Antialiasing);
    const int stroke = boldStroke();
    const QPoint baseline(stroke, QFontMetrics(font()).ascent());
    const auto drawAt = [&](QPoint at, const QColor &colour) {
        if (!m_syntheticBold) {
            p.setFont(font());
            p.setPen(colour);
            p.drawText(at, m_text);
            return;
        }
        // Bold made by outlining the glyphs in their own colour.
        QPainterPath path;
        path.addText(at, font(), m_text);
        p.setPen(QPen(colour, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(colour);
        p.drawPath(path);
    };
    drawAt(baseline + QPoint(m_shadow, m_shadow), Qt::black);
    drawAt(baseline, m_colour);
}
