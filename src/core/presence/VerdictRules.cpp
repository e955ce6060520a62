#include "presence/VerdictRules.h"

#include <algorithm>

namespace {
using K = Evidence::Kind;
using S = NeighbourEntry::State;

PresenceReport verdict(Verdict v, const Evidence &evidence)
{
    PresenceReport report;
    report.verdict = v;
    report.evidence = evidence;
    return report;
}

// The addresses that are never probed: this computer's own, or nobody's.
PresenceReport notProbed(AddressPlace place)
{
    switch (place) {
    case AddressPlace::ThisComputer:
        return verdict(Verdict::Running, Evidence::Of(K::ThisComputer));
    case AddressPlace::Loopback:
        return verdict(Verdict::Running, Evidence::Of(K::Loopback));
    case AddressPlace::NetworkAddress:
        return verdict(Verdict::Unknown, Evidence::Of(K::NetworkAddress));
    case AddressPlace::BroadcastAddress:
        return verdict(Verdict::Unknown, Evidence::Of(K::BroadcastAddress));
    case AddressPlace::OtherSubnet:
    case AddressPlace::OnLink:
        break;
    }
    return verdict(Verdict::Unknown, Evidence::Of(K::OtherSubnet));
}
} // namespace

PresenceReport Judge_Round(const RoundEvidence &e)
{
    if (!e.address) {
        PresenceReport report = verdict(
            Verdict::Unknown, Evidence::Of(e.lookupTimedOut ? K::LookupTimedOut : K::NoAddress));
        return report;
    }
    if (e.place == AddressPlace::OtherSubnet) {
        // Across a router only the services speak: their silence says nothing of whether the
        // computer is on.
        PresenceReport report = e.service.answered
                                    ? verdict(Verdict::Running, e.service.evidence)
                                    : verdict(Verdict::Unknown, Evidence::Of(K::OtherSubnet));
        report.address = e.address;
        return report;
    }
    if (e.place != AddressPlace::OnLink) {
        PresenceReport report = notProbed(e.place);
        report.address = e.address;
        return report;
    }

    const std::optional<NeighbourEntry> &n = e.neighbour;
    // The MAC the probes' frames went to: a service's answer came from the card that has it,
    // whatever the entry's age.
    const bool sentToMac =
        n && n->mac && n->state != S::Incomplete && n->state != S::Failed && n->state != S::NoArp;
    const bool fresh = n && n->freshWithin(e.windowMs);
    const bool slotsOwn = !e.slotMac || (n && n->mac && *n->mac == *e.slotMac);

    PresenceReport report;
    if (e.service.answered) {
        report = sentToMac && !slotsOwn ? verdict(Verdict::OtherDevice, Evidence::Card(*n->mac))
                                        : verdict(Verdict::Running, e.service.evidence);
        if (sentToMac)
            report.networkMac = n->mac;
    } else if (fresh) {
        // The address is somebody else's now (DHCP gave it away): whatever answered was that.
        report =
            verdict(slotsOwn ? Verdict::Answering : Verdict::OtherDevice, Evidence::Card(*n->mac));
        report.networkMac = n->mac;
        report.answeredAgoMs = std::clamp<qint64>(n->confirmedAgoMs, 0, e.windowMs);
    } else if (n && n->state == S::Failed) {
        report = verdict(Verdict::Down, Evidence::Of(K::NoAnswer));
    } else if (n && n->state == S::Permanent) {
        report = verdict(Verdict::Unknown, Evidence::Of(K::PermanentEntry));
    } else if (n && n->state == S::NoArp) {
        report = verdict(Verdict::Unknown, Evidence::Of(K::NoArp));
    } else {
        report = verdict(Verdict::Checking, Evidence::Of(K::ArpPending));
    }
    report.address = e.address;
    return report;
}
