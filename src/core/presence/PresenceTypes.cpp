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
    return keepsAnswer && confirmedAgoMs >= 0 && confirmedAgoMs <= windowMs;
}

bool OnLinkSubnet::contains(Ipv4 address) const
{
    if (prefix <= 0)
        return false; // a default route is not a network of ours
    const Ipv4 mask = prefix >= 32 ? 0xFFFFFFFFu : ~(0xFFFFFFFFu >> prefix);
    if ((address & mask) != (local & mask) || address == local)
        return false;
    // The subnet's own address and its broadcast are nobody's (a /31 has neither).
    const Ipv4 host = address & ~mask;
    return prefix >= 31 || (host != 0 && host != ~mask);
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
    case Verdict::NotChecked:
        break;
    }
    return {};
}

bool Is_Positive(Verdict verdict)
{
    return verdict == Verdict::Running || verdict == Verdict::Answering ||
           verdict == Verdict::OtherDevice;
}
