// The kernel's view of the computer's own networks behind a seam: its neighbour (ARP) table and
// the subnets its interfaces are on. Both are local reads, answered at once.
#pragma once

#include "presence/PresenceTypes.h"

#include <QList>

class NeighbourTable
{
public:
    virtual ~NeighbourTable() = default;
    virtual QList<NeighbourEntry> neighbours() = 0;
    // The IPv4 subnets of the interfaces that are up (loopback left out).
    virtual QList<OnLinkSubnet> subnets() = 0;
};
