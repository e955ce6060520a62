// Doubles of the presence seams: a resolver that knows the names it is given (and one that never
// answers for some), a neighbour table that plays the kernel's, with subnets set by the test, and
// probes that answer as told and note every address they were sent to. Answers come from the
// event loop, as the real ones do.
#pragma once

#include "presence/HostResolver.h"
#include "presence/NeighbourTable.h"
#include "presence/NetworkProbes.h"
#include "presence/PresenceServices.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QSet>

class FakeResolver final : public HostResolver
{
public:
    void resolve(const QString &name, QObject *receiver, Done done) override;
    QHash<QString, QList<Ipv4>> names;
    QSet<QString> silent; // names whose lookup never ends (a name server that never answers)
    QStringList asked;
};

// The kernel's neighbour table: entries the test sets in any of the kernel's states, and what
// the kernel does with them when a packet goes to their address (the probes' nudge):
//   Stale                 -> Delay, after delayMs Probe, after probeMs more the end
//   none, or Failed       -> Incomplete, after resolveMs the end
//   Reachable, Delay, Probe, Incomplete, Permanent, NoArp: as they are
// where the end is Reachable with the card's MAC when a card answers at the address (cards),
// else Failed. The times are real milliseconds from the nudge, read when the table is: 0 (the
// default) ends at once.
class FakeNeighbourTable final : public NeighbourTable
{
public:
    FakeNeighbourTable() { m_time.start(); }
    QList<NeighbourEntry> neighbours() override;
    QList<OnLinkSubnet> subnets() override { return onLink; }
    QList<NeighbourEntry> entries;
    QList<OnLinkSubnet> onLink;
    QHash<Ipv4, MacAddress> cards; // addresses whose network card answers the kernel's requests
    int delayMs = 0;
    int probeMs = 0;
    int resolveMs = 0;
    int reads = 0; // how often neighbours() was called

    // A fresh entry (just confirmed) for the address with the MAC.
    void answer(Ipv4 address, const MacAddress &mac);
    // An entry in any state, as the kernel may hold it.
    void set(Ipv4 address, NeighbourEntry::State state, std::optional<MacAddress> mac = {},
             qint64 confirmedAgoMs = -1);
    // A packet to the address, as the kernel takes it.
    void nudge(Ipv4 address);
    QList<Ipv4> nudged;

private:
    struct Step
    {
        Ipv4 address;
        qint64 atMs;
        NeighbourEntry::State state;
    };
    void apply(const Step &step);
    QElapsedTimer m_time;
    QList<Step> m_steps;
};

class FakeProbes final : public NetworkProbes
{
public:
    void probe(Ipv4 address, int limitMs, QObject *receiver, Done done) override;
    void probeRouted(Ipv4 address, int limitMs, QObject *receiver, Done done) override;
    void nudge(Ipv4 address) override;
    QHash<Ipv4, ProbeAnswer> answers; // no entry: no answer
    int answerAfterMs = 0;            // how long the answer takes (0: the next pass of the loop)
    QList<Ipv4> probed;
    QList<Ipv4> routed; // those of probed that were probed across a router (no nudge)
    // Runs as the answer for an address comes (when the network would have learnt its MAC).
    std::function<void(Ipv4)> answering;
    FakeNeighbourTable *table = nullptr; // where the nudges go

private:
    void answer(Ipv4 address, QObject *receiver, Done done);
};

struct FakePresence
{
    FakePresence() { probes.table = &neighbours; }
    FakeResolver resolver;
    FakeNeighbourTable neighbours;
    FakeProbes probes;
    PresenceServices services{&resolver, &neighbours, &probes};
};

inline Ipv4 Test_Ipv4(const char *text)
{
    return *Ipv4_From_Text(QString::fromLatin1(text));
}

// What a service's answer says, as the probes give it: "TCP 22 接続" is
// Service_Answer(Evidence::Kind::TcpConnected, 22).
inline ProbeAnswer Service_Answer(Evidence::Kind kind, quint16 port = 0)
{
    return {true, Evidence::Tcp(kind, port)};
}
