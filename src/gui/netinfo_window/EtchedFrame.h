// A frame drawn as the window's design shows it: an etched line round the controls, broken at
// the top left by the caption. The style's own group box paints a filled panel with the
// caption above it, which hides the frame on the window's grey.
#pragma once

#include <QGroupBox>

class EtchedFrame final : public QGroupBox
{
    Q_OBJECT
public:
    explicit EtchedFrame(const QString &title, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
