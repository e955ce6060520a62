/*
 * Draws a two-arrow spinner and turns mouse presses, a held button and the Up and Down keys into
 * steps. They all pass through stepBy() to setValue(), which clamps, stores, repaints and signals.
 * m_pressed links the mouse handlers, the repeat timer and the painting: it says which arrow is
 * held and drawn sunken.
 */
#include "settings_dialog/UpDownSpinner.h"

#include "settings_dialog/UpDownSpinnerAccessible.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

#include <algorithm>

namespace {
// A button held for one second steps at 0, 400, 480 and so on up to 960 ms, about nine times.
constexpr int FirstRepeatMs = 400;
constexpr int RepeatMs = 80;
} // namespace

UpDownSpinner::UpDownSpinner(QWidget *parent) : QWidget(parent)
{
    Install_Up_Down_Spinner_Accessible();
    // Focus by Tab and by click, without which the arrow keys would not arrive.
    setFocusPolicy(Qt::StrongFocus);
    m_repeat.setSingleShot(false);
    connect(&m_repeat, &QTimer::timeout, this, &UpDownSpinner::repeatStep);
}

void UpDownSpinner::setRange(int minimum, int maximum)
{
    m_minimum = minimum;
    // std::clamp() needs a lower bound no greater than the upper, so a maximum below the minimum
    // is raised to it. The current value is then clamped anew, which can emit valueChanged.
    m_maximum = std::max(minimum, maximum);
    setValue(m_value);
}

void UpDownSpinner::setValue(int value)
{
    const int bounded = std::clamp(value, m_minimum, m_maximum);
    // An unchanged value stays silent, which also ends the chain when a slot sets the value again.
    if (bounded == m_value)
        return;
    // Stored before the signal, so a slot that reads value() sees the new one. Stepping minutes
    // from 59 stores 60, the slot sets 0, and on return m_value no longer equals bounded.
    m_value = bounded;
    update();
    emit valueChanged(m_value);
    // A reader is told the value the change came to rest at: a wrap sets the value again from
    // inside the signal, and then only that innermost change tells.
    if (m_value == bounded) {
        QAccessibleValueChangeEvent event(this, m_value);
        QAccessible::updateAccessibility(&event);
    }
}

void UpDownSpinner::stepBy(int steps)
{
    setValue(m_value + steps);
}

QSize UpDownSpinner::sizeHint() const
{
    return QSize(16, 16);
}

QRect UpDownSpinner::arrowRect(Arrow arrow) const
{
    const int half = height() / 2;
    if (arrow == Arrow::Up)
        return QRect(0, 0, width(), half);
    // The lower half takes the odd pixel: a height of 15 splits into 7 and 8. arrowAt() divides at
    // the same line, so a click hits the arrow drawn there.
    return QRect(0, half, width(), height() - half);
}

UpDownSpinner::Arrow UpDownSpinner::arrowAt(const QPoint &pos) const
{
    if (!rect().contains(pos))
        return Arrow::None;
    return pos.y() < height() / 2 ? Arrow::Up : Arrow::Down;
}

void UpDownSpinner::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    for (const Arrow arrow : {Arrow::Up, Arrow::Down}) {
        QStyleOptionButton button;
        button.initFrom(this);
        // initFrom() sets the rectangle to the whole widget, so the arrow's half has to be set
        // after it.
        button.rect = arrowRect(arrow);
        button.state |= (m_pressed == arrow) ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &button, &p, this);

        QStyleOption indicator;
        indicator.initFrom(this);
        indicator.rect = button.rect.adjusted(2, 1, -2, -1);
        style()->drawPrimitive(arrow == Arrow::Up ? QStyle::PE_IndicatorArrowUp
                                                  : QStyle::PE_IndicatorArrowDown,
                               &indicator, &p, this);
    }
    if (hasFocus()) {
        p.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        // A one pixel outline reaches one pixel past the rectangle's width and height, hence the
        // shrinking.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void UpDownSpinner::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_pressed = arrowAt(event->position().toPoint());
    if (m_pressed == Arrow::None)
        return;
    update();
    m_repeat.start(FirstRepeatMs);
    // The first step comes at once; the timer adds further ones while the button stays down.
    stepBy(m_pressed == Arrow::Up ? 1 : -1);
}

void UpDownSpinner::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // Qt sends the release to the widget that got the press, even with the pointer outside, so the
    // repeat ends there too.
    m_repeat.stop();
    m_pressed = Arrow::None;
    update();
}

void UpDownSpinner::repeatStep()
{
    if (m_pressed == Arrow::None) {
        m_repeat.stop();
        return;
    }
    // The first timeout comes after the long delay; from here on the short interval holds.
    m_repeat.setInterval(RepeatMs);
    stepBy(m_pressed == Arrow::Up ? 1 : -1);
}

void UpDownSpinner::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up:
        stepBy(1);
        break;
    case Qt::Key_Down:
        stepBy(-1);
        break;
    default:
        // Keys not used here go to the base class, which ignores them, so Enter and Escape reach
        // the dialog.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}
