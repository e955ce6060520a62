// The wait between repeated sends for tests: nothing fires by itself; the test fires the waits
// when it chooses and reads how long each was asked for.
//
//   FakeWakeTimer timer;
//   WakeServices services{.timer = &timer};
//   ... start the run ...
//   timer.fireAll(); // every wait, also those asked for while firing, in order
#pragma once

#include "wake/WakeTimer.h"

#include <QList>
#include <QPointer>

class FakeWakeTimer final : public WakeTimer
{
public:
    void after(int ms, QObject *receiver, std::function<void()> fire) override
    {
        m_asked.append(ms);
        m_waiting.append({QPointer<QObject>(receiver), std::move(fire)});
    }
    // Fires the oldest wait; false when none is left.
    bool fireNext()
    {
        if (m_waiting.isEmpty())
            return false;
        const Waiting next = m_waiting.takeFirst();
        if (next.receiver)
            next.fire();
        return true;
    }
    int fireAll()
    {
        int fired = 0;
        while (fireNext())
            ++fired;
        return fired;
    }
    const QList<int> &asked() const { return m_asked; }
    qsizetype waiting() const { return m_waiting.size(); }

private:
    struct Waiting
    {
        QPointer<QObject> receiver;
        std::function<void()> fire;
    };
    QList<Waiting> m_waiting;
    QList<int> m_asked;
};
