// The three seams a presence check goes through, handed around together. The program uses the
// system's own (System_Presence_Services); tests put doubles in their place.
#pragma once

class HostResolver;
class NeighbourTable;
class NetworkProbes;

struct PresenceServices
{
    HostResolver *resolver = nullptr;
    NeighbourTable *neighbours = nullptr;
    NetworkProbes *probes = nullptr;
};

// getaddrinfo, rtnetlink and sockets: process-wide objects made at the first call.
PresenceServices System_Presence_Services();
