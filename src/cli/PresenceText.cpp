/*
 * Maps verdicts and kinds of evidence to fixed words and formats a time in seconds. The words are
 * also read back by the program: RemoteStatus.cpp compares the first field of a line printed on
 * another host with Verdict_Word, so a changed word would not be recognised between differing
 * installations.
 */
#include "PresenceText.h"

// NotChecked shares the word of Unknown, so the two cannot be told apart in the output.
QString Verdict_Word(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Running:
        return QStringLiteral("up");
    case Verdict::Answering:
        return QStringLiteral("responding");
    case Verdict::Down:
        return QStringLiteral("down");
    case Verdict::OtherDevice:
        return QStringLiteral("other-device");
    case Verdict::Checking:
        return QStringLiteral("checking");
    case Verdict::Unknown:
    case Verdict::NotChecked:
        break;
    }
    return QStringLiteral("unknown");
}

// The port is used only for the two TCP kinds and the MAC address only for Arp. Kind None gives an
// empty text, which leaves the field empty.
QString Evidence_Word(const Evidence &evidence)
{
    using K = Evidence::Kind;
    switch (evidence.kind) {
    case K::TcpConnected:
        return QStringLiteral("TCP %1 connected").arg(evidence.port);
    case K::TcpRefused:
        return QStringLiteral("TCP %1 refused").arg(evidence.port);
    case K::IcmpEcho:
        return QStringLiteral("ICMP echo");
    case K::Arp:
        return QStringLiteral("ARP ") + Mac_Text(evidence.mac);
    case K::NoAnswer:
        return QStringLiteral("no answer");
    case K::ArpPending:
        return QStringLiteral("ARP pending");
    case K::PermanentEntry:
        return QStringLiteral("permanent ARP entry");
    case K::NoArp:
        return QStringLiteral("no ARP");
    case K::NoAddress:
        return QStringLiteral("no address known");
    case K::LookupTimedOut:
        return QStringLiteral("name lookup timed out");
    case K::OtherSubnet:
        return QStringLiteral("on another subnet: no answer");
    case K::ThisComputer:
        return QStringLiteral("this computer");
    case K::Loopback:
        return QStringLiteral("loopback");
    case K::NetworkAddress:
        return QStringLiteral("network address");
    case K::BroadcastAddress:
        return QStringLiteral("broadcast address");
    case K::None:
        break;
    }
    return {};
}

QString Seconds_Text(qint64 ms)
{
    // The division is done in floating point to keep the tenths: 12345 ms gives "12.3".
    return QString::number(double(ms) / 1000.0, 'f', 1);
}
