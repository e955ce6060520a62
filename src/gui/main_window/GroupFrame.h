// The group frames Frame1(g): a caption over an etched rectangle, painted plainly. The style's
// own group box frame is drawn from scaled pixmaps, which for three frames over thirty rows made
// a good part of the window's first paint.
#pragma once

#include <QGroupBox>

class GroupFrame final : public QGroupBox
{
    Q_OBJECT
public:
    explicit GroupFrame(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
