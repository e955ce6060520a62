// What the presence check deals in: IPv4 addresses, the kernel's neighbour entries and on-link
// subnets, and the verdict on a computer with the evidence behind it.
#pragma once

#include "roster/MacAddress.h"

#include <QDateTime>
#include <QString>

#include <optional>

// IPv4 addresses are kept in host byte order.
using Ipv4 = quint32;

QString Ipv4_Text(Ipv4 address);
std::optional<Ipv4> Ipv4_From_Text(const QString &text);

// One entry of the kernel's neighbour (ARP) table.
struct NeighbourEntry
{
    enum class State
    {
        Incomplete, // being resolved
        Reachable,  // confirmed within the kernel's reachable time
        Stale,      // once known, not confirmed lately
        Delay,
        Probe,
        Failed, // resolution failed: nobody answered
        Other   // permanent, no-ARP and the like: says nothing about the host
    };
    Ipv4 address = 0;
    int ifindex = 0;
    State state = State::Other;
    std::optional<MacAddress> mac;
    qint64 confirmedAgoMs = -1; // since the host last answered, when the kernel says

    // The host answered with this MAC within the last windowMs (or the kernel holds it
    // reachable right now).
    bool freshWithin(qint64 windowMs) const;
};

// A subnet one of the computer's interfaces is on: only addresses inside one of them are probed.
struct OnLinkSubnet
{
    Ipv4 local = 0; // the interface's own address
    int prefix = 0; // 0..32
    int ifindex = 0;

    bool contains(Ipv4 address) const;
};

enum class Verdict
{
    NotChecked,  // no round has looked at the slot yet
    Running,     // 起動中: a service or the echo answered
    Answering,   // 応答あり: the network card answers with the slot's MAC, nothing else does
    Down,        // 停止: no answer
    OtherDevice, // 別の機器: the address answers with another MAC
    Unknown      // 不明: no address known (or not one of this computer's networks)
};

// The word the user reads for a verdict ("起動中"); empty for NotChecked.
QString Verdict_Text(Verdict verdict);
bool Is_Positive(Verdict verdict); // Running, Answering or OtherDevice: somebody answered

// What one probe round found out about one slot.
struct PresenceReport
{
    Verdict verdict = Verdict::NotChecked;
    QString evidence; // why, in the user's words ("TCP 22 接続", "ARP 00-1A-...")
    std::optional<Ipv4> address;
    std::optional<MacAddress> networkMac; // what the neighbour table says the address has
    QDateTime checkedAt;
    // When the answer came, when somebody answered: a service's at once, the card's when the
    // kernel last heard from it (which may be before the round's end by its service wait).
    qint64 answeredAgoMs = 0; // before checkedAt
    QDateTime answeredAt() const { return checkedAt.addMSecs(-answeredAgoMs); }
};

// A slot as a probe round needs it.
struct SlotQuery
{
    int slot = 0;
    QString name;                  // the computer name, resolved through the system
    std::optional<MacAddress> mac; // the slot's six octets, when they make an address
};
