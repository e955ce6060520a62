/*
 * Turns one slot's evidence into a report by tests in a fixed order, the first that holds
 * deciding: no address, off-link, a foreign MAC, a service answer, a fresh neighbour entry, else
 * down. It reads no clock, so checkedAt is left for the caller to set.
 */
#include "presence/VerdictRules.h"

#include <algorithm>

PresenceReport Judge_Round(const RoundEvidence &e)
{
    PresenceReport report;
    report.address = e.address;
    if (!e.address) {
        report.verdict = Verdict::Unknown;
        report.evidence = QStringLiteral("アドレス不明");
        return report;
    }
    if (!e.onLink) {
        // Not sent to: the program probes only the computer's own networks.
        report.verdict = Verdict::Unknown;
        report.evidence = QStringLiteral("別のサブネット");
        return report;
    }
    // True only with an entry that has a MAC, which is what makes the dereferences below valid.
    const bool fresh = e.neighbour && e.neighbour->freshWithin(e.windowMs);
    if (e.neighbour && e.neighbour->mac)
        report.networkMac = e.neighbour->mac;
    const QString arp = fresh ? QStringLiteral("ARP ") + Mac_Text(*e.neighbour->mac) : QString();
    if (fresh && e.slotMac && *e.neighbour->mac != *e.slotMac) {
        // The address is somebody else's now (DHCP gave it away): whatever answered was that.
        report.verdict = Verdict::OtherDevice;
        report.evidence = arp;
    } else if (e.service.answered) {
        report.verdict = Verdict::Running;
        report.evidence = e.service.evidence;
    } else if (fresh) {
        report.verdict = Verdict::Answering;
        report.evidence = arp;
    } else {
        report.verdict = Verdict::Down;
        report.evidence = QStringLiteral("応答なし");
    }
    // A reachable entry is fresh whatever its age: -1 (not told) becomes 0, and 900 in a 600 ms
    // window becomes 600.
    if (fresh && report.verdict != Verdict::Running)
        report.answeredAgoMs = std::clamp<qint64>(e.neighbour->confirmedAgoMs, 0, e.windowMs);
    return report;
}
