/*
 * Turns a slot range into a list of jobs and hands it to a WakeRun, which does the sending and
 * shows the run's boxes. Both ways of sending build that list through the same check, which can
 * end them before a run exists. They differ in the run's lifetime: one keeps it on the stack and
 * waits, the other puts it on the heap and returns.
 */
#include "wake/WakeSender.h"

#include "feedback/MessageBoxes.h"
#include "roster/HostRoster.h"
#include "wake/WakeRun.h"

#include <QEventLoop>

#include <algorithm>

WakeSender::WakeSender(const HostRoster &roster, DatagramEndpoint &endpoint, MessageBoxes &boxes,
                       QObject *owner, const WakeServices &services)
    : m_roster(roster), m_endpoint(endpoint), m_boxes(boxes), m_owner(owner), m_services(services)
{}

void WakeSender::MAC_Address_Check(qint16 first, qint16 last, quint8 &found) const
{
    found = 0;
    for (int i = first; i <= last; ++i) {
        const auto &octets = m_roster.Slot(i).octets;
        if (std::none_of(octets.begin(), octets.end(),
                         [](const QString &t) { return t.isEmpty(); })) {
            found = 1;
            return;
        }
    }
}

bool WakeSender::jobsOf(qint16 first, qint16 last, QList<WakeJob> &jobs, WakeResult &warned)
{
    Q_ASSERT(0 <= first && first <= last && last < SlotCount);

    quint8 found = 0;
    MAC_Address_Check(first, last, found);
    if (found == 0) {
        m_boxes.inform(m_owner, QStringLiteral("「MACｱﾄﾞﾚｽ」 を設定して下さい。　"),
                       QStringLiteral("設定確認"), BoxIcon::Exclamation);
        warned.box = WakeResult::Box::NoAddress;
        return false;
    }
    for (int i = first; i <= last; ++i) {
        const HostSlot &slot = m_roster.Slot(i);
        // Ticks count only here: a range with a complete address but no tick gives no jobs, and
        // its run ends inside start without a box.
        if (slot.check != 1)
            continue;
        const ReachReading &reach = m_roster.Reach(i);
        // All six texts are read before anything of this slot goes out.
        jobs.append({i, Mac_From_Octets(slot.octets), reach.reach, !reach.ok()});
    }
    return true;
}

WakeResult WakeSender::Send_Range(qint16 first, qint16 last)
{
    QList<WakeJob> jobs;
    WakeResult warned;
    if (!jobsOf(first, last, jobs, warned))
        return warned;
    // This run's own buffer and list of networks: a run started while one of our boxes is open
    // (the scheduled power-on) makes its own and leaves these alone.
    WakeRun run(m_endpoint, m_boxes, m_owner, m_services);
    // Null until start has returned: a run that finishes inside start has no loop to quit, and the
    // loop below is then skipped.
    QEventLoop *waiting = nullptr;
    run.start(jobs, [&waiting] {
        if (waiting)
            waiting->quit();
    });
    if (!run.isFinished()) {
        QEventLoop loop;
        waiting = &loop;
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return run.result();
}

void WakeSender::Start_Range(qint16 first, qint16 last, Done done)
{
    QList<WakeJob> jobs;
    WakeResult warned;
    if (!jobsOf(first, last, jobs, warned)) {
        done(warned);
        return;
    }
    auto *run = new WakeRun(m_endpoint, m_boxes, m_owner, m_services, m_owner);
    run->start(jobs, [run, done = std::move(done)] {
        done(run->result());
        // Deferred because the run's own finishIfDone, still on the stack, calls this lambda.
        run->deleteLater();
    });
}
