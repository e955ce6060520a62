// The group frames Frame1(g): a caption over an etched rectangle, painted plainly. The style's
// own group box frame is drawn from scaled pixmaps, which for three frames over thirty rows made
// a good part of the window's first paint. Caption and tooltip are the group name, shown as typed.
// The frame's own font is the one its rows' boxes inherit; the caption has a font of its own.
//
// The "-" between the octet boxes of its rows (Label1 of the design) are painted by the frame
// too: they never change, and as fifty label widgets a frame they were a good part of the
// window's start. Each dash keeps what its label had: its look, its tooltip, and no part in a
// drag (the drag icon stays as it was over a dash, where the frame's own area changes it).
#pragma once

#include <QGroupBox>
#include <QTextLayout>

#include <memory>
#include <vector>

class GroupFrame final : public QGroupBox
{
    Q_OBJECT
public:
    explicit GroupFrame(QWidget *parent = nullptr);

    const QFont &captionFont() const { return m_captionFont; }
    void setCaptionFont(const QFont &font);

    // One text painted at several places of the frame, centred in each as an enabled label shows
    // it, in the frame's text colour (the window never disables its frames; the text is shown as
    // it is, with no access key).
    struct Dashes
    {
        QString text;
        QFont font;
        QString toolTip;
        std::vector<QRect> places; // in the frame's coordinates
    };
    const Dashes &dashes() const { return m_dashes; }
    void setDashes(Dashes dashes);
    // The index into dashes().places of the dash at a point of the frame, -1 where there is none.
    int dashAt(QPoint pos) const;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void paintDashes(QPainter &painter, const QRegion &region);

    QFont m_captionFont;
    Dashes m_dashes;
    // The dash laid out once for the font it was laid out in: shaping it again at each of fifty
    // places was most of the frame's first paint.
    std::unique_ptr<QTextLayout> m_dashLayout;
    QFont m_dashLayoutFont;
};
