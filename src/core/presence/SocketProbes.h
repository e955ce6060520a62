// The real probes: non-blocking sockets watched on the event loop, closed at the first answer or
// at the limit.
#pragma once

#include "presence/NetworkProbes.h"

class SocketProbes final : public NetworkProbes
{
public:
    void probe(Ipv4 address, int limitMs, QObject *receiver, Done done) override;
    void probeRouted(Ipv4 address, int limitMs, QObject *receiver, Done done) override;
    void nudge(Ipv4 address) override;
};
