// The probes sent to one address, behind a seam: the nudge that has the kernel resolve the
// address (one empty UDP datagram), TCP connects to a few common services and an ICMP echo
// where the system lets an ordinary user send one; for an address across a router, the TCP
// connects alone. The answer comes later on the caller's thread.
#pragma once

#include "presence/PresenceTypes.h"

#include <QObject>

#include <array>
#include <functional>

struct ProbeAnswer
{
    bool answered = false; // a service accepted or refused, or the echo came back
    Evidence evidence;     // which: TCP 22 accepted, TCP 445 refused, the echo
};

class NetworkProbes
{
public:
    using Done = std::function<void(const ProbeAnswer &answer)>;
    // File sharing, remote desktop, ssh, NetBIOS, RPC: one of them is open on most computers,
    // and a closed one answers with a refusal all the same.
    static constexpr std::array<quint16, 5> ServicePorts{445, 3389, 22, 139, 135};
    static constexpr int NudgePort = 9; // discard

    virtual ~NetworkProbes() = default;
    // Probes address (the nudge first); done runs on receiver's thread at the first answer or
    // after limitMs, never once receiver is gone.
    virtual void probe(Ipv4 address, int limitMs, QObject *receiver, Done done) = 0;
    // Probes an address beyond the computer's own networks, as probe does, by the TCP connects
    // alone: its packets go to a router, so no neighbour entry of the kernel's says anything of
    // it, and the nudge and the echo would only add traffic across the router.
    virtual void probeRouted(Ipv4 address, int limitMs, QObject *receiver, Done done) = 0;
    // The nudge alone: a packet to the address, which has the kernel look at its entry for it
    // again (a stale entry is then re-checked once its delay has passed).
    virtual void nudge(Ipv4 address) = 0;
};
