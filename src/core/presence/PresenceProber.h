// One probe round over a list of queries, all of them at once: each slot's address resolved (the
// one its reach gives, else its name's; failing both, where the neighbour table has the slot's
// MAC), probed and judged. A neighbour on one of the computer's own subnets is probed in full,
// and where its services are silent the verdict is the kernel's: the round reads its neighbour
// table again while the kernel is still probing the address (a stale entry is re-checked only
// after its delay), until the entry says reachable or failed, or the round's limit passes. An
// address across a router is probed by its TCP connects alone, and only they can tell: it is up
// when one answers, else unknown, never down. Every report comes by the signal as soon as that
// slot is done; the window never waits on the network.
#pragma once

#include "presence/NetworkProbes.h"
#include "presence/PresenceServices.h"
#include "presence/PresenceTypes.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QTimer>

class Clock;

class PresenceProber final : public QObject
{
    Q_OBJECT
public:
    PresenceProber(const PresenceServices &services, const Clock &clock, QObject *parent = nullptr);

    // Long enough for the kernel to re-check a stale entry with its default timing (5 s before its
    // first probe, then three probes a second apart), and for a name server's first answer.
    static constexpr int DefaultRoundLimitMs = 10000;

    // How long the service probes of an address may take.
    int probeLimitMs = 500;
    // How long a whole round may take: a name still being looked up then is 不明 (its lookup
    // timed out), an address the kernel still probes 確認中.
    int roundLimitMs = DefaultRoundLimitMs;
    // How often the neighbour table is read while the kernel probes an address.
    int settleIntervalMs = 100;

    // Starts a round; rounds may overlap. roundFinished(round) follows the last report.
    int Probe_Round(const QList<SlotQuery> &queries);

signals:
    void reported(int round, int slot, const PresenceReport &report);
    void roundFinished(int round);

private:
    struct Pending
    {
        enum class Stage
        {
            Resolving,
            Probing,
            Settling // the services were silent: waiting for the kernel's verdict
        };
        SlotQuery query;
        Stage stage = Stage::Resolving;
        Ipv4 address = 0;
        bool routed = false;  // across a router: the TCP connects alone
        qint64 startedMs = 0; // when its probes began
        ProbeAnswer answer;
    };
    struct Round
    {
        QHash<int, Pending> pending; // slot -> not yet reported
    };

    void addressKnown(int round, int slot, const QList<Ipv4> &resolved);
    void probed(int round, int slot, const ProbeAnswer &answer);
    void settle();
    void limitPassed(int round);
    // Which reading of the neighbour table a verdict takes: one made now, the last one where it
    // is recent enough to tell, or the one just made for every address waiting.
    enum class Reading
    {
        Now,
        Recent,
        Taken
    };
    // The verdict on a probed address from what its probes and the table say.
    PresenceReport judge(const Pending &p, Reading reading);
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
    QHash<int, Round> m_rounds;
    QTimer m_settle; // runs while an address waits for the kernel
};
