// The group frames Frame1(g): a caption over an etched rectangle, painted plainly. The style's
// own group box frame is drawn from scaled pixmaps, which for three frames over thirty rows made
// a good part of the window's first paint. Caption and tooltip are the group name, shown as typed.
// The frame's own font is the one its rows' boxes inherit; the caption has a font of its own.
#pragma once

#include <QGroupBox>

class GroupFrame final : public QGroupBox
{
    Q_OBJECT
public:
    explicit GroupFrame(QWidget *parent = nullptr);

    const QFont &captionFont() const { return m_captionFont; }
    void setCaptionFont(const QFont &font);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont m_captionFont;
};
