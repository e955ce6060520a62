// How the evidence of one probe round becomes a verdict: one function, apart from any socket,
// so that every case can be put to it. Absence is said only on the kernel's word: 停止 needs its
// entry for the address Failed (its requests unanswered) and no service answering; an entry on
// its way there (Incomplete, Stale, Delay, Probe) is no evidence either way, and the round waits
// for the kernel while the verdict is Checking. Across a router the kernel says nothing of the
// address: a service's answer makes it up, and without one it is unknown.
#pragma once

#include "presence/NetworkProbes.h"
#include "presence/PresenceTypes.h"

struct RoundEvidence
{
    std::optional<MacAddress> slotMac;
    std::optional<Ipv4> address; // none: neither the name nor the neighbour table gave one
    bool lookupTimedOut = false; // no address as the name was not resolved in time
    // Of the address: OnLink is probed in full, OtherSubnet (across a router) by its services.
    AddressPlace place = AddressPlace::OtherSubnet;
    ProbeAnswer service;
    std::optional<NeighbourEntry> neighbour; // the table's entry for the address after the probes
    qint64 windowMs = 0;                     // how long ago the probes began
};

PresenceReport Judge_Round(const RoundEvidence &evidence);
