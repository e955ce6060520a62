#include "presence/PresenceBoard.h"

#include "system/Clock.h"

namespace {
// Less than any computer takes from a magic packet to its services.
constexpr qint64 AlreadyUpMs = 2000;
} // namespace

PresenceBoard::PresenceBoard(const PresenceServices &services, const Clock &clock, QObject *parent)
    : QObject(parent), m_clock(clock), m_prober(services, clock)
{
    connect(&m_prober, &PresenceProber::reported, this, &PresenceBoard::reported);
    connect(&m_prober, &PresenceProber::roundFinished, this, [this](int round) {
        m_confirmRounds.remove(round);
        if (m_rounds.removeOne(round))
            emit roundFinished();
    });
    connect(&m_tick, &QTimer::timeout, this, &PresenceBoard::tick);
}

const SlotPresence &PresenceBoard::state(int slot) const
{
    static const SlotPresence none;
    const auto found = m_states.constFind(slot);
    return found == m_states.constEnd() ? none : found.value();
}

void PresenceBoard::Probe(const QList<SlotQuery> &queries)
{
    m_rounds.append(m_prober.Probe_Round(queries));
}

void PresenceBoard::Confirm(const QList<WokenSlot> &woken)
{
    for (const WokenSlot &w : woken) {
        m_confirmations.insert(w.query.slot, Confirmation{w, false});
        SlotPresence &s = m_states[w.query.slot];
        s.confirming = true;
        s.confirmed = false;
        s.confirmationEnded = false;
        s.neverProbed = false;
        s.whyNotProbed = {};
        s.alreadyUp = false;
        s.timeToWakeMs = -1;
        emit changed(w.query.slot);
    }
    if (woken.isEmpty())
        return;
    // The first round at once, the next ones every interval.
    tick();
    m_tick.start(confirmIntervalMs);
}

void PresenceBoard::tick()
{
    const QDateTime now = m_clock.now();
    QList<SlotQuery> due;
    QList<int> ended;
    for (auto c = m_confirmations.begin(); c != m_confirmations.end(); ++c) {
        if (c->woken.sentAt.msecsTo(now) >= confirmLimitMs)
            ended.append(c.key());
        else if (!c->inFlight)
            due.append(c->woken.query);
    }
    for (int slot : ended)
        endConfirmation(slot, m_states[slot].confirmed);
    if (!due.isEmpty()) {
        const int round = m_prober.Probe_Round(due);
        QList<int> queries;
        for (const SlotQuery &q : due) {
            m_confirmations[q.slot].inFlight = true;
            queries.append(q.slot);
        }
        m_confirmRounds.insert(round, queries);
    }
}

void PresenceBoard::reported(int round, int slot, const PresenceReport &report)
{
    apply(slot, report);
    const auto confirmRound = m_confirmRounds.constFind(round);
    if (confirmRound == m_confirmRounds.constEnd() || !confirmRound->contains(slot))
        return;
    auto c = m_confirmations.find(slot);
    if (c == m_confirmations.end())
        return;
    c->inFlight = false;
    // The address found is kept for the rest of the confirmation (one across a router too,
    // silent so far): one name lookup for each woken computer, not one a second.
    if (report.address)
        c->woken.query.address = Ipv4_Text(*report.address);
    SlotPresence &s = m_states[slot];
    // Only the computer's own answer (its services, or its card with its MAC) is its wake-up:
    // another device at its address says nothing about it.
    const bool itAnswered =
        report.verdict == Verdict::Running || report.verdict == Verdict::Answering;
    if (itAnswered && s.timeToWakeMs < 0) {
        s.confirmed = true;
        s.timeToWakeMs = std::max<qint64>(0, c->woken.sentAt.msecsTo(report.answeredAt()));
        // Services that answer within moments of the packet ran before it: no system starts
        // that fast.
        s.alreadyUp = report.verdict == Verdict::Running && s.timeToWakeMs < AlreadyUpMs;
        emit changed(slot);
        emit woke(slot, s.timeToWakeMs);
    }
    // Done once the computer runs. One whose address nobody knows, or whose address is never
    // probed, cannot be confirmed at all; a name server that was slow this time is asked again,
    // and an address the kernel does not check by ARP (one across a router too) is still probed
    // for its services.
    const bool limitPassed = c->woken.sentAt.msecsTo(m_clock.now()) >= confirmLimitMs;
    using K = Evidence::Kind;
    const K why = report.evidence.kind;
    const bool unprobed =
        report.verdict == Verdict::Unknown &&
        (why == K::NoAddress || why == K::NetworkAddress || why == K::BroadcastAddress);
    if (report.verdict == Verdict::Running) {
        endConfirmation(slot, true);
    } else if (unprobed) {
        s.neverProbed = true;
        s.whyNotProbed = report.evidence;
        endConfirmation(slot, s.confirmed);
    } else if (limitPassed) {
        endConfirmation(slot, s.confirmed);
    }
}

void PresenceBoard::apply(int slot, const PresenceReport &report)
{
    SlotPresence &s = m_states[slot];
    const bool positive = Is_Positive(report.verdict);
    if (s.report.verdict == Verdict::Down && !positive) {
        // Held: only an answer changes a 停止.
        s.report.checkedAt = report.checkedAt;
        if (report.address)
            s.report.address = report.address;
    } else {
        s.report = report;
    }
    if (positive)
        s.lastAnswer = report.answeredAt();
    emit changed(slot);
}

void PresenceBoard::endConfirmation(int slot, bool answered)
{
    if (!m_confirmations.remove(slot))
        return;
    SlotPresence &s = m_states[slot];
    s.confirming = false;
    s.confirmationEnded = true;
    if (m_confirmations.isEmpty())
        m_tick.stop();
    emit changed(slot);
    emit confirmationEnded(slot, answered);
}
