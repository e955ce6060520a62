// The local broadcast networks as one command sees them: listed once, when its first datagram
// out of every network is due, however many runs of the sender the command makes (the command
// line wakes its targets one run each). A run without one lists them for itself.
#pragma once

#include "wake/DatagramEndpoint.h"

#include <optional>

class CommandNetworks
{
public:
    // The networks, listed through the endpoint the first time. A failure is not kept: the
    // next call asks again.
    int list(DatagramEndpoint &endpoint, QList<BroadcastInterface> &networks);

private:
    std::optional<QList<BroadcastInterface>> m_listed;
};
