// One probe round over a list of queries, all of them at once: each slot's name resolved, its
// address chosen (the name's, else where the neighbour table has the slot's MAC), probed when it
// is on one of the computer's own subnets, and judged. Every report comes by the signal as soon
// as that slot is done; the window never waits on the network.
#pragma once

#include "presence/NetworkProbes.h"
#include "presence/PresenceServices.h"
#include "presence/PresenceTypes.h"

#include <QHash>
#include <QList>
#include <QObject>

class Clock;

class PresenceProber final : public QObject
{
    Q_OBJECT
public:
    PresenceProber(const PresenceServices &services, const Clock &clock, QObject *parent = nullptr);

    // How long the service probes of an address may take.
    int probeLimitMs = 500;

    // Starts a round; rounds may overlap. roundFinished(round) follows the last report.
    int Probe_Round(const QList<SlotQuery> &queries);

signals:
    void reported(int round, int slot, const PresenceReport &report);
    void roundFinished(int round);

private:
    void addressKnown(int round, const SlotQuery &query, const QList<Ipv4> &resolved);
    void probed(int round, const SlotQuery &query, Ipv4 address, qint64 startedMs,
                const ProbeAnswer &answer);
    void done(int round, int slot, PresenceReport report);

    // The kernel's tables, read once for the answers that come together (a round's slots answer
    // within milliseconds of each other), not once for each.
    const QList<NeighbourEntry> &neighbours(bool afresh = false);
    const QList<OnLinkSubnet> &subnets();

    PresenceServices m_services;
    const Clock &m_clock;
    QList<NeighbourEntry> m_neighbours;
    qint64 m_neighboursReadMs = -1;
    QList<OnLinkSubnet> m_subnets;
    qint64 m_subnetsReadMs = -1;
    int m_lastRound = 0;
    QHash<int, int> m_pending; // round -> queries not yet reported
};
