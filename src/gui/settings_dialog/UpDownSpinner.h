// The up-down control beside an hour or minute label: two stacked arrow buttons and an integer
// value, with no text field of its own (the label beside it shows the value). Screen readers see
// a spin button with two arrow buttons (UpDownSpinnerAccessible).
#pragma once

#include <QTimer>
#include <QWidget>

class UpDownSpinner : public QWidget
{
    Q_OBJECT
public:
    explicit UpDownSpinner(QWidget *parent = nullptr);

    int value() const { return m_value; }
    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }
    void setRange(int minimum, int maximum);
    // Emits valueChanged before returning when the value (held within the range) changes, so a
    // handler that sets the value again runs nested, at once.
    void setValue(int value);
    // One step per arrow click; the control stops at its ends and never wraps by itself.
    void stepBy(int steps);

    QSize sizeHint() const override;

    enum class Arrow
    {
        None,
        Up,
        Down
    };
    // Where an arrow is drawn (widget coordinates), and the arrow held down now.
    QRect arrowRect(Arrow arrow) const;
    Arrow pressedArrow() const { return m_pressed; }

signals:
    void valueChanged(int value);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    Arrow arrowAt(const QPoint &pos) const;
    void repeatStep();

    int m_value = 0;
    int m_minimum = 0;
    int m_maximum = 99;
    Arrow m_pressed = Arrow::None;
    QTimer m_repeat; // holding an arrow down keeps stepping, like any spin control
};
