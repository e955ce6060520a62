/*
 * Turns IPv4 addresses into text and back, places an address relative to the computer's subnets,
 * tells how far a neighbour entry's MAC can be relied on, and words verdicts and their evidence.
 * Everything here works only on its arguments, and addresses are plain integers whose top byte is
 * the first octet, so the shifts and masks need no byte swapping. The order of the tests in
 * Place_Of matters, since it leans on what OnLinkSubnet::contains has already ruled out.
 */
#include "presence/PresenceTypes.h"

#include <QStringList>

QString Ipv4_Text(Ipv4 address)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(address >> 24)
        .arg((address >> 16) & 0xFF)
        .arg((address >> 8) & 0xFF)
        .arg(address & 0xFF);
}

std::optional<Ipv4> Ipv4_From_Text(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return std::nullopt;
    Ipv4 address = 0;
    for (const QString &part : parts) {
        bool ok = false;
        const uint value = part.toUInt(&ok);
        if (!ok || value > 255 || part.isEmpty() || part.size() > 3)
            return std::nullopt;
        address = (address << 8) | value;
    }
    return address;
}

bool NeighbourEntry::freshWithin(qint64 windowMs) const
{
    if (!mac)
        return false;
    if (state == State::Reachable)
        return true;
    // Stale, Delay and Probe entries keep the MAC of an earlier answer: fresh only when that
    // answer came within the window (the kernel reports its age).
    const bool keepsAnswer =
        state == State::Stale || state == State::Delay || state == State::Probe;
    // A negative age means that none was reported, so it never counts as fresh; an age equal to
    // the window still does.
    return keepsAnswer && confirmedAgoMs >= 0 && confirmedAgoMs <= windowMs;
}

bool OnLinkSubnet::contains(Ipv4 address) const
{
    if (prefix <= 0)
        return false; // a default route is not a network of ours
    // Shifting 32 bits by 32 is undefined, hence the separate case; a /24 gives ~0xFF, which is
    // 0xFFFFFF00.
    const Ipv4 mask = prefix >= 32 ? 0xFFFFFFFFu : ~(0xFFFFFFFFu >> prefix);
    if ((address & mask) != (local & mask) || address == local)
        return false;
    // The subnet's own address and its broadcast are nobody's (a /31 has neither).
    const Ipv4 host = address & ~mask;
    return prefix >= 31 || (host != 0 && host != ~mask);
}

AddressPlace Place_Of(Ipv4 address, const QList<OnLinkSubnet> &subnets)
{
    if ((address >> 24) == 127)
        return AddressPlace::Loopback;
    if (address == 0xFFFFFFFFu)
        return AddressPlace::BroadcastAddress;
    for (const OnLinkSubnet &s : subnets) {
        if (s.local == address)
            return AddressPlace::ThisComputer;
    }
    for (const OnLinkSubnet &s : subnets) {
        if (s.contains(address))
            return AddressPlace::OnLink;
    }
    for (const OnLinkSubnet &s : subnets) {
        // A prefix of 0 would give an empty mask that matches every address.
        if (s.prefix <= 0 || s.prefix >= 31)
            continue;
        const Ipv4 mask = ~(0xFFFFFFFFu >> s.prefix);
        if ((address & mask) != (s.local & mask))
            continue;
        // An address inside a subnet that contains() turned down, and that is not local, has a
        // host part of all zeros or all ones, so one test tells them apart.
        return (address & ~mask) == 0 ? AddressPlace::NetworkAddress
                                      : AddressPlace::BroadcastAddress;
    }
    return AddressPlace::OtherSubnet;
}

QString Evidence_Text(const Evidence &evidence)
{
    using K = Evidence::Kind;
    switch (evidence.kind) {
    case K::TcpConnected:
        return QStringLiteral("TCP %1 接続").arg(evidence.port);
    case K::TcpRefused:
        return QStringLiteral("TCP %1 拒否").arg(evidence.port);
    case K::IcmpEcho:
        return QStringLiteral("ICMP エコー");
    case K::Arp:
        return QStringLiteral("ARP ") + Mac_Text(evidence.mac);
    case K::NoAnswer:
        return QStringLiteral("応答なし");
    case K::ArpPending:
        return QStringLiteral("ARP 確認中");
    case K::PermanentEntry:
        return QStringLiteral("固定の ARP エントリ");
    case K::NoArp:
        return QStringLiteral("ARP なし");
    case K::NoAddress:
        return QStringLiteral("アドレス不明");
    case K::LookupTimedOut:
        return QStringLiteral("名前解決がタイムアウト");
    case K::OtherSubnet:
        return QStringLiteral("別のサブネット：応答なし");
    case K::ThisComputer:
        return QStringLiteral("このコンピュータ");
    case K::Loopback:
        return QStringLiteral("ループバック");
    case K::NetworkAddress:
        return QStringLiteral("ネットワークアドレス");
    case K::BroadcastAddress:
        return QStringLiteral("ブロードキャストアドレス");
    case K::None:
        break;
    }
    return {};
}

QString Verdict_Text(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Running:
        return QStringLiteral("起動中");
    case Verdict::Answering:
        return QStringLiteral("応答あり");
    case Verdict::Down:
        return QStringLiteral("停止");
    case Verdict::OtherDevice:
        return QStringLiteral("別の機器");
    case Verdict::Unknown:
        return QStringLiteral("不明");
    case Verdict::Checking:
        return QStringLiteral("確認中");
    case Verdict::NotChecked:
        break;
    }
    return {};
}

// Running is also given to this computer's own addresses without a probe, so true does not prove
// that a packet came back.
bool Is_Positive(Verdict verdict)
{
    return verdict == Verdict::Running || verdict == Verdict::Answering ||
           verdict == Verdict::OtherDevice;
}
