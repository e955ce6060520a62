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

bool onLink(const QList<OnLinkSubnet> &subnets, Ipv4 address)
{
    return std::any_of(subnets.begin(), subnets.end(),
                       [address](const OnLinkSubnet &s) { return s.contains(address); });
}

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
} // namespace

PresenceProber::PresenceProber(const PresenceServices &services, const Clock &clock,
                               QObject *parent)
    : QObject(parent), m_services(services), m_clock(clock)
{}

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
    if (queries.isEmpty()) {
        QMetaObject::invokeMethod(
            this, [this, round] { emit roundFinished(round); }, Qt::QueuedConnection);
        return round;
    }
    m_pending.insert(round, int(queries.size()));
    for (const SlotQuery &query : queries) {
        const QString name = query.name.trimmed();
        const std::optional<Ipv4> literal = Ipv4_From_Text(name);
        if (name.isEmpty() || literal) {
            // Nothing to look up (no name, or an address typed as the name): on at once, but
            // after this call returns, as every other answer does.
            const QList<Ipv4> given = literal ? QList<Ipv4>{*literal} : QList<Ipv4>{};
            QMetaObject::invokeMethod(
                this, [this, round, query, given] { addressKnown(round, query, given); },
                Qt::QueuedConnection);
        } else {
            m_services.resolver->resolve(query.name, this,
                                         [this, round, query](const QList<Ipv4> &resolved) {
                                             addressKnown(round, query, resolved);
                                         });
        }
    }
    return round;
}

void PresenceProber::addressKnown(int round, const SlotQuery &query, const QList<Ipv4> &resolved)
{
    const QList<OnLinkSubnet> &subnets = this->subnets();
    std::optional<Ipv4> address;
    for (Ipv4 a : resolved) {
        if (onLink(subnets, a)) {
            address = a;
            break;
        }
    }
    if (!address && !resolved.isEmpty())
        address = resolved.first(); // known, but on no network of ours
    if (!address && query.mac)
        address = addressOfMac(neighbours(), *query.mac);

    if (!address || !onLink(subnets, *address)) {
        RoundEvidence evidence;
        evidence.slotMac = query.mac;
        evidence.address = address;
        done(round, query.slot, Judge_Round(evidence));
        return;
    }
    const qint64 started = monotonicMs();
    const Ipv4 to = *address;
    m_services.probes->probe(to, probeLimitMs, this,
                             [this, round, query, to, started](const ProbeAnswer &answer) {
                                 probed(round, query, to, started, answer);
                             });
}

void PresenceProber::probed(int round, const SlotQuery &query, Ipv4 address, qint64 startedMs,
                            const ProbeAnswer &answer)
{
    RoundEvidence evidence;
    evidence.slotMac = query.mac;
    evidence.address = address;
    evidence.onLink = true;
    evidence.service = answer;
    evidence.neighbour = entryFor(neighbours(), address);
    // The reading may be older than this address's answer: only a reachable entry is taken
    // from it, anything else is read again.
    if (!evidence.neighbour || !evidence.neighbour->mac ||
        evidence.neighbour->state != NeighbourEntry::State::Reachable)
        evidence.neighbour = entryFor(neighbours(true), address);
    evidence.windowMs = monotonicMs() - startedMs + AgeSlackMs;
    done(round, query.slot, Judge_Round(evidence));
}

void PresenceProber::done(int round, int slot, PresenceReport report)
{
    report.checkedAt = m_clock.now();
    emit reported(round, slot, report);
    auto pending = m_pending.find(round);
    if (pending == m_pending.end())
        return;
    if (--pending.value() == 0) {
        m_pending.erase(pending);
        emit roundFinished(round);
    }
}
