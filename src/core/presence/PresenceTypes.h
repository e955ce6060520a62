// What the presence check deals in: IPv4 addresses, the kernel's neighbour entries and on-link
// subnets, and the verdict on a computer with the evidence behind it.
#pragma once

#include "roster/MacAddress.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// IPv4 addresses are kept in host byte order.
using Ipv4 = quint32;

QString Ipv4_Text(Ipv4 address);
std::optional<Ipv4> Ipv4_From_Text(const QString &text);

// One entry of the kernel's neighbour (ARP) table.
struct NeighbourEntry
{
    // The kernel's states. Only Reachable (or an entry confirmed lately) says that the card
    // answers, and only Failed that nobody did; Incomplete, Stale, Delay and Probe are on the way
    // to one of them: the kernel re-checks a Stale entry only once it has been used and its delay
    // (delay_first_probe_time, 5 s) has passed, then probes it (Probe) a few times.
    enum class State
    {
        Incomplete, // being resolved: the kernel's requests are out
        Reachable,  // confirmed within the kernel's reachable time
        Stale,      // once known, not confirmed lately
        Delay,      // used while stale: probed once its delay has passed
        Probe,      // the kernel's unicast probes are out
        Failed,     // resolution failed: nobody answered the kernel's requests
        Permanent,  // set by hand: the kernel never asks
        NoArp,      // a network without ARP: nothing to ask
        Other       // no state the kernel reports for an address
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

// Where an address stands from this computer. Only an address OnLink is ever probed: the others
// are this computer itself, or nobody's, or beyond its networks.
enum class AddressPlace
{
    OnLink,           // a neighbour on one of the computer's own subnets
    ThisComputer,     // an address of one of its interfaces
    Loopback,         // 127.0.0.0/8
    NetworkAddress,   // the first address of one of its subnets
    BroadcastAddress, // the last one, or 255.255.255.255
    OtherSubnet
};
AddressPlace Place_Of(Ipv4 address, const QList<OnLinkSubnet> &subnets);

enum class Verdict
{
    NotChecked,  // no round has looked at the slot yet
    Running,     // 起動中: a service or the echo answered (or it is this computer)
    Answering,   // 応答あり: the network card answers with the slot's MAC, nothing else does
    Down,        // 停止: the kernel's requests went unanswered, and so did every service
    OtherDevice, // 別の機器: the address answers with another MAC
    Unknown,     // 不明: no address known, or one that is never probed
    Checking     // 確認中: the round ended before the kernel had finished its own probing
};

// The word the user reads for a verdict ("起動中"); empty for NotChecked.
QString Verdict_Text(Verdict verdict);
bool Is_Positive(Verdict verdict); // Running, Answering or OtherDevice: somebody answered

// Why a verdict was given: what answered, or why nothing could be said. A value, worded by the
// window (Evidence_Text) and by the command line in words of its own that scripts read.
struct Evidence
{
    enum class Kind
    {
        None,
        TcpConnected,     // port: a service accepted the connection
        TcpRefused,       // port: the host refused it, so its system runs
        IcmpEcho,         // the echo came back
        Arp,              // mac: the network card answered the kernel with this MAC
        NoAnswer,         // the kernel's requests went unanswered, and so did every service
        ArpPending,       // the kernel was still probing the address when the round ended
        PermanentEntry,   // the table's entry is set by hand: the kernel never asks
        NoArp,            // the address's network has no ARP: nothing to ask
        NoAddress,        // neither the name nor the neighbour table gave an address
        LookupTimedOut,   // the name was not resolved within the round's limit
        OtherSubnet,      // on no network of this computer: across a router, where only the
                          // TCP connects are sent, and none of them was answered
        ThisComputer,     // one of this computer's own addresses
        Loopback,         // 127.0.0.0/8: this computer, too
        NetworkAddress,   // the address of one of this computer's networks: nobody's
        BroadcastAddress, // the broadcast address of one of them (or 255.255.255.255)
    };
    Kind kind = Kind::None;
    quint16 port = 0;
    MacAddress mac{};

    static Evidence Of(Kind kind) { return {kind, 0, {}}; }
    static Evidence Tcp(Kind kind, quint16 port) { return {kind, port, {}}; }
    static Evidence Card(const MacAddress &mac) { return {Kind::Arp, 0, mac}; }
    bool operator==(const Evidence &) const = default;
};

// The evidence as the window shows it: "TCP 22 接続", "ARP 00-1A-2B-3C-4D-5E", "応答なし".
QString Evidence_Text(const Evidence &evidence);

// What one probe round found out about one slot.
struct PresenceReport
{
    Verdict verdict = Verdict::NotChecked;
    Evidence evidence; // why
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
    // The address its reach sends its packet to (an IPv4 address or a host name), looked up in
    // place of the name where there is one.
    QString address = {};

    // What a round resolves: the address where the reach gives one, else the name.
    const QString &lookedUp() const { return address.isEmpty() ? name : address; }
};
