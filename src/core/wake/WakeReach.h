// Where one computer's magic packet goes and how: its reach. A computer with nothing set has
// the design's reach, the broadcast to 255.255.255.255 port 9001 out of every local network,
// once and without a password. The text forms (what the settings file and the dialog hold) are
// in WakeReachText.h.
#pragma once

#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>

struct WakeDestination
{
    enum class Kind
    {
        LocalBroadcast,    // 255.255.255.255 out of every local broadcast network (the design's)
        DirectedBroadcast, // address/prefix: that subnet's broadcast address, sent as routed
        Ipv4Unicast,       // an IPv4 address, sent as routed
        HostName,          // a name, looked up at each wake-up; its first IPv4 address
        Ipv6Unicast,       // an IPv6 address; a link-local one with its interface (fe80::1%eth0)
        Ipv6AllNodes,      // ff02::1%interface: every node of that link
    };
    Kind kind = Kind::LocalBroadcast;
    quint32 ipv4 = 0; // DirectedBroadcast (the address as typed) and Ipv4Unicast; host order
    int prefix = 32;  // DirectedBroadcast: 0..32
    QString name;     // HostName: the name; Ipv6*: the address in its short form, no interface
    QString scope;    // Ipv6*: the interface after '%' (empty for a global address)

    // DirectedBroadcast: the subnet's broadcast address (every host bit set).
    quint32 broadcast() const
    {
        // A shift by the full 32 bits would be undefined.
        return prefix >= 32 ? ipv4 : ipv4 | (0xFFFFFFFFu >> prefix);
    }
    bool isLocalBroadcast() const { return kind == Kind::LocalBroadcast; }
    bool operator==(const WakeDestination &) const = default;
};

// 経由: a computer on the far network, reached by ssh, that sends the packet there.
struct ViaHost
{
    QString user; // empty: ssh's own choice (its configuration, or the local user's name)
    QString host; // a name (also one of ~/.ssh/config), an IPv4 or an IPv6 address

    bool operator==(const ViaHost &) const = default;
};

// The SecureOn password: six octets appended to the packet.
using SecureOnPassword = std::array<quint8, 6>;

struct WakeReach
{
    static constexpr quint16 DefaultPort = 9001;
    static constexpr int MaxRepeat = 5;
    static constexpr int RepeatGapMs = 100; // between two sends of one computer

    WakeDestination destination;
    quint16 port = DefaultPort; // 1..65535
    int repeat = 1;             // 1..MaxRepeat sends
    std::optional<SecureOnPassword> password;
    std::optional<ViaHost> via;

    // Nothing set: woken exactly as the design wakes every computer.
    bool isDefault() const { return *this == WakeReach{}; }
    bool operator==(const WakeReach &) const = default;
};

// The five texts of a reach as the settings file stores them (OptDestAddr(i) and the others)
// and as the dialog's boxes hold them. All empty: the design's reach.
struct ReachTexts
{
    QString address = {};  // 送信先
    QString port = {};     // ポート
    QString repeat = {};   // 回数
    QString password = {}; // SecureOn パスワード
    QString via = {};      // 経由

    bool isEmpty() const
    {
        return address.isEmpty() && port.isEmpty() && repeat.isEmpty() && password.isEmpty() &&
               via.isEmpty();
    }
    bool operator==(const ReachTexts &) const = default;
};
