// How the evidence of one probe round becomes a verdict: one function, apart from any socket,
// so that every case can be put to it.
#pragma once

#include "presence/NetworkProbes.h"
#include "presence/PresenceTypes.h"

struct RoundEvidence
{
    std::optional<MacAddress> slotMac;
    std::optional<Ipv4> address; // none: neither the name nor the neighbour table gave one
    bool onLink = false;         // the address is on one of the computer's own subnets
    ProbeAnswer service;
    std::optional<NeighbourEntry> neighbour; // the table's entry for the address after the probes
    qint64 windowMs = 0;                     // how long ago the probes began
};

PresenceReport Judge_Round(const RoundEvidence &evidence);
