/*
 * Switches the application-wide cursor flash time between the rate read at construction and 0.
 * Input events seen by the application's event filter lead to blink, which restores the rate and
 * restarts a single-shot timer; when that timer runs out, stayStill sets 0. The current state
 * lives in Qt's style hints alone, so the original rate has to be read before the first change and
 * put back at the end.
 */
#include "platform/CaretBlink.h"

#include <QEvent>
#include <QGuiApplication>
#include <QStyleHints>

CaretBlink::CaretBlink(int timeoutMs, QObject *parent)
    : QObject(parent), m_flashTime(QGuiApplication::styleHints()->cursorFlashTime())
{
    m_timeout.setSingleShot(true);
    m_timeout.setInterval(timeoutMs);
    connect(&m_timeout, &QTimer::timeout, this, &CaretBlink::stayStill);
    qApp->installEventFilter(this);
    blink();
}

CaretBlink::~CaretBlink()
{
    // A child of the application goes after the application itself has.
    if (!qGuiApp)
        return;
    qApp->removeEventFilter(this);
    QGuiApplication::styleHints()->setCursorFlashTime(m_flashTime);
}

bool CaretBlink::blinking() const
{
    return QGuiApplication::styleHints()->cursorFlashTime() > 0;
}

void CaretBlink::blink()
{
    // With a rate of 0 the timer is never started, so stayStill is never reached.
    if (m_flashTime <= 0)
        return;
    // Qt's text boxes follow the setting at once, the focused one included.
    if (QGuiApplication::styleHints()->cursorFlashTime() != m_flashTime)
        QGuiApplication::styleHints()->setCursorFlashTime(m_flashTime);
    m_timeout.start();
}

void CaretBlink::stayStill()
{
    QGuiApplication::styleHints()->setCursorFlashTime(0); // the caret shown, steadily
}

bool CaretBlink::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::FocusIn:
    case QEvent::WindowActivate:
    case QEvent::InputMethod:
        blink();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
