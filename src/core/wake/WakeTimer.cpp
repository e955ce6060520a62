/*
 * Waits through a single-shot Qt timer bound to the receiver.
 */
#include "wake/WakeTimer.h"

#include <QTimer>

void EventLoopWakeTimer::after(int ms, QObject *receiver, std::function<void()> fire)
{
    QTimer::singleShot(ms, Qt::PreciseTimer, receiver, std::move(fire));
}
