// Doubles of the presence seams: a resolver that knows the names it is given, a neighbour table
// and subnets set by the test, and probes that answer as told and note every address they were
// sent to. Answers come from the event loop, as the real ones do.
#pragma once

#include "presence/HostResolver.h"
#include "presence/NeighbourTable.h"
#include "presence/NetworkProbes.h"
#include "presence/PresenceServices.h"

#include <QHash>
#include <QList>

class FakeResolver final : public HostResolver
{
public:
    void resolve(const QString &name, QObject *receiver, Done done) override;
    QHash<QString, QList<Ipv4>> names;
    QStringList asked;
};

class FakeNeighbourTable final : public NeighbourTable
{
public:
    QList<NeighbourEntry> neighbours() override { return entries; }
    QList<OnLinkSubnet> subnets() override { return onLink; }
    QList<NeighbourEntry> entries;
    QList<OnLinkSubnet> onLink;
    // A fresh entry (just confirmed) for the address with the MAC.
    void answer(Ipv4 address, const MacAddress &mac);
};

class FakeProbes final : public NetworkProbes
{
public:
    void probe(Ipv4 address, int limitMs, QObject *receiver, Done done) override;
    QHash<Ipv4, ProbeAnswer> answers; // no entry: no answer
    QList<Ipv4> probed;
    // Runs as the answer for an address comes (when the network would have learnt its MAC).
    std::function<void(Ipv4)> answering;
};

struct FakePresence
{
    FakeResolver resolver;
    FakeNeighbourTable neighbours;
    FakeProbes probes;
    PresenceServices services{&resolver, &neighbours, &probes};
};

inline Ipv4 Test_Ipv4(const char *text)
{
    return *Ipv4_From_Text(QString::fromLatin1(text));
}
