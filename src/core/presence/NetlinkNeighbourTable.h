// The real neighbour table: rtnetlink dumps (RTM_GETNEIGH, RTM_GETADDR), which an ordinary user
// may read.
#pragma once

#include "presence/NeighbourTable.h"

class NetlinkNeighbourTable final : public NeighbourTable
{
public:
    QList<NeighbourEntry> neighbours() override;
    QList<OnLinkSubnet> subnets() override;
};
