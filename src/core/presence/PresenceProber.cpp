#include "presence/PresenceProber.h"

#include "presence/HostResolver.h"
#include "presence/NeighbourTable.h"
#include "presence/NetworkProbes.h"
#include "presence/VerdictRules.h"
#include "system/Clock.h"

#include <QDateTime>
#include <QElapsedTimer>

#include <algorithm>

namespace {
// How long one reading of the kernel's tables serves: less than the kernel's own tick.
constexpr qint64 TableReadingMs = 5;

// The kernel counts the age of an entry in ticks; an answer to this round's nudge may read as a
// tick or two older than the round.
constexpr qint64 AgeSlackMs = 100;

// The neighbour table's best entry for the address: one with a MAC before one without.
std::optional<NeighbourEntry> entryFor(const QList<NeighbourEntry> &entries, Ipv4 address)
{
    std::optional<NeighbourEntry> best;
    for (const NeighbourEntry &e : entries) {
        if (e.address != address)
            continue;
        if (!best || (e.mac && !best->mac) ||
            (e.state == NeighbourEntry::State::Reachable &&
             best->state != NeighbourEntry::State::Reachable))
            best = e;
    }
    return best;
}

// Where the table has the slot's MAC: the computer has talked on the network lately.
std::optional<Ipv4> addressOfMac(const QList<NeighbourEntry> &entries, const MacAddress &mac)
{
    for (const NeighbourEntry &e : entries) {
        if (e.mac && *e.mac == mac && e.state != NeighbourEntry::State::Failed)
            return e.address;
    }
    return std::nullopt;
}

qint64 monotonicMs()
{
    static QElapsedTimer started = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return started.elapsed();
}

// The slots of a round in slot order, so that what ends together is told in the roster's order.
template <class Hash> QList<int> inSlotOrder(const Hash &pending)
{
    QList<int> keys = pending.keys();
    std::sort(keys.begin(), keys.end());
    return keys;
}
} // namespace

PresenceProber::PresenceProber(const PresenceServices &services, const Clock &clock,
                               QObject *parent)
    : QObject(parent), m_services(services), m_clock(clock)
{
    connect(&m_settle, &QTimer::timeout, this, &PresenceProber::settle);
}

const QList<NeighbourEntry> &PresenceProber::neighbours(bool afresh)
{
    const qint64 now = monotonicMs();
    if (afresh || m_neighboursReadMs < 0 || now - m_neighboursReadMs > TableReadingMs) {
        m_neighbours = m_services.neighbours->neighbours();
        m_neighboursReadMs = now;
    }
    return m_neighbours;
}

const QList<OnLinkSubnet> &PresenceProber::subnets()
{
    const qint64 now = monotonicMs();
    if (m_subnetsReadMs < 0 || now - m_subnetsReadMs > TableReadingMs) {
        m_subnets = m_services.neighbours->subnets();
        m_subnetsReadMs = now;
    }
    return m_subnets;
}

int PresenceProber::Probe_Round(const QList<SlotQuery> &queries)
{
    const int round = ++m_lastRound;
    Round &r = m_rounds[round];
    for (const SlotQuery &query : queries) {
        if (!r.pending.contains(query.slot))
            r.pending[query.slot].query = query;
    }
    if (r.pending.isEmpty()) {
        m_rounds.remove(round);
        QMetaObject::invokeMethod(
            this, [this, round] { emit roundFinished(round); }, Qt::QueuedConnection);
        return round;
    }
    // Precise: the limit is a promise to the caller, never kept early nor 5 % late.
    QTimer::singleShot(roundLimitMs, Qt::PreciseTimer, this, [this, round] { limitPassed(round); });
    for (const int slot : inSlotOrder(r.pending)) {
        const SlotQuery &query = r.pending[slot].query;
        const QString name = query.lookedUp().trimmed();
        const std::optional<Ipv4> literal = Ipv4_From_Text(name);
        if (name.isEmpty() || literal) {
            // Nothing to look up (no name, or an address typed as the name): on at once, but
            // after this call returns, as every other answer does.
            const QList<Ipv4> given = literal ? QList<Ipv4>{*literal} : QList<Ipv4>{};
            QMetaObject::invokeMethod(
                this, [this, round, slot, given] { addressKnown(round, slot, given); },
                Qt::QueuedConnection);
        } else {
            m_services.resolver->resolve(name, this,
                                         [this, round, slot](const QList<Ipv4> &resolved) {
                                             addressKnown(round, slot, resolved);
                                         });
        }
    }
    return round;
}

void PresenceProber::addressKnown(int round, int slot, const QList<Ipv4> &resolved)
{
    const auto r = m_rounds.find(round);
    if (r == m_rounds.end() || !r->pending.contains(slot))
        return; // the round's limit passed before the name server answered
    Pending &p = r->pending[slot];
    const QList<OnLinkSubnet> &subnets = this->subnets();
    std::optional<Ipv4> address;
    for (Ipv4 a : resolved) {
        if (Place_Of(a, subnets) == AddressPlace::OnLink) {
            address = a;
            break;
        }
    }
    if (!address && !resolved.isEmpty())
        address = resolved.first(); // across a router, or never probed
    if (!address && p.query.mac)
        address = addressOfMac(neighbours(), *p.query.mac);

    const AddressPlace place = address ? Place_Of(*address, subnets) : AddressPlace::OtherSubnet;
    const bool routed = address && place == AddressPlace::OtherSubnet;
    if (!address || (place != AddressPlace::OnLink && !routed)) {
        RoundEvidence evidence;
        evidence.slotMac = p.query.mac;
        evidence.address = address;
        evidence.place = place;
        done(round, slot, Judge_Round(evidence));
        return;
    }
    p.stage = Pending::Stage::Probing;
    p.address = *address;
    p.routed = routed;
    p.startedMs = monotonicMs();
    auto answered = [this, round, slot](const ProbeAnswer &answer) {
        probed(round, slot, answer);
    };
    if (routed)
        m_services.probes->probeRouted(p.address, probeLimitMs, this, answered);
    else
        m_services.probes->probe(p.address, probeLimitMs, this, answered);
}

PresenceReport PresenceProber::judge(const Pending &p, Reading reading)
{
    RoundEvidence evidence;
    evidence.slotMac = p.query.mac;
    evidence.address = p.address;
    evidence.service = p.answer;
    if (p.routed) {
        evidence.place = AddressPlace::OtherSubnet; // no entry of the kernel's speaks for it
        return Judge_Round(evidence);
    }
    evidence.place = AddressPlace::OnLink;
    // A reading made since this address's probes began may still be older than its answer: only
    // a reachable entry is taken from it, anything else is read again.
    if (reading == Reading::Recent && m_neighboursReadMs < p.startedMs)
        reading = Reading::Now;
    evidence.neighbour = entryFor(neighbours(reading == Reading::Now), p.address);
    if (reading == Reading::Recent &&
        (!evidence.neighbour || !evidence.neighbour->mac ||
         evidence.neighbour->state != NeighbourEntry::State::Reachable))
        evidence.neighbour = entryFor(neighbours(true), p.address);
    evidence.windowMs = monotonicMs() - p.startedMs + AgeSlackMs;
    return Judge_Round(evidence);
}

void PresenceProber::probed(int round, int slot, const ProbeAnswer &answer)
{
    const auto r = m_rounds.find(round);
    if (r == m_rounds.end() || !r->pending.contains(slot))
        return;
    Pending &p = r->pending[slot];
    p.answer = answer;
    const PresenceReport report = judge(p, Reading::Recent);
    if (report.verdict != Verdict::Checking) {
        done(round, slot, report);
        return;
    }
    p.stage = Pending::Stage::Settling;
    if (!m_settle.isActive())
        m_settle.start(settleIntervalMs);
}

// One reading of the table for every address the kernel still probes.
void PresenceProber::settle()
{
    (void)neighbours(true);
    QList<std::pair<int, int>> decided; // round, slot
    QList<PresenceReport> reports;
    QList<int> rounds = m_rounds.keys();
    std::sort(rounds.begin(), rounds.end());
    bool waiting = false;
    for (const int round : rounds) {
        Round &r = m_rounds[round];
        for (const int slot : inSlotOrder(r.pending)) {
            Pending &p = r.pending[slot];
            if (p.stage != Pending::Stage::Settling)
                continue;
            const PresenceReport report = judge(p, Reading::Taken);
            if (report.verdict != Verdict::Checking) {
                decided.append({round, slot});
                reports.append(report);
                continue;
            }
            waiting = true;
            // A stale entry is re-checked only once something is sent to it again.
            const std::optional<NeighbourEntry> entry = entryFor(neighbours(), p.address);
            if (entry && entry->state == NeighbourEntry::State::Stale)
                m_services.probes->nudge(p.address);
        }
    }
    if (!waiting)
        m_settle.stop();
    for (qsizetype i = 0; i < decided.size(); ++i)
        done(decided[i].first, decided[i].second, reports[i]);
}

// What each slot still pending has come to when the round may take no longer.
void PresenceProber::limitPassed(int round)
{
    const auto r = m_rounds.find(round);
    if (r == m_rounds.end())
        return;
    QList<std::pair<int, PresenceReport>> reports;
    for (const int slot : inSlotOrder(r->pending)) {
        const Pending &p = r->pending[slot];
        if (p.stage == Pending::Stage::Resolving) {
            RoundEvidence evidence;
            evidence.slotMac = p.query.mac;
            evidence.lookupTimedOut = true;
            reports.append({slot, Judge_Round(evidence)});
        } else {
            reports.append({slot, judge(p, Reading::Now)});
        }
    }
    for (const auto &[slot, report] : reports)
        done(round, slot, report);
}

void PresenceProber::done(int round, int slot, PresenceReport report)
{
    const auto r = m_rounds.find(round);
    if (r == m_rounds.end() || !r->pending.remove(slot))
        return;
    const bool last = r->pending.isEmpty();
    if (last)
        m_rounds.erase(r);
    report.checkedAt = m_clock.now();
    emit reported(round, slot, report);
    if (last)
        emit roundFinished(round);
}
