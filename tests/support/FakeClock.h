// A clock that tests set and advance; nobody waits for real minutes to pass.
#pragma once

#include "system/Clock.h"

class FakeClock final : public Clock
{
public:
    explicit FakeClock(const QDateTime &start = QDateTime(QDate(2007, 3, 13), QTime(10, 5, 20)))
        : m_now(start)
    {}
    QDateTime now() const override { return m_now; }
    void set(const QDateTime &t) { m_now = t; }
    void advanceSecs(qint64 s) { m_now = m_now.addSecs(s); }

private:
    QDateTime m_now;
};
