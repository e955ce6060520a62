// The text forms of a computer's reach: what each of its five settings may hold, read with the
// reason when it holds something else, and printed back in the one form each is kept in. Blanks
// at either end of a text do not count; an empty text is the design's value.
//
//   送信先   ""                  every local network's broadcast, 255.255.255.255
//            192.168.20.15/24    that subnet's broadcast, 192.168.20.255 (prefix 0-32)
//            192.168.20.15       that address, as unicast
//            nas.example         a host name, looked up at each wake-up (its IPv4 address)
//            2001:db8::15        an IPv6 address; fe80::15%eth0 with its interface
//            ff02::1%eth0        every node of the link of eth0
//   ポート   ""  or 1-65535 (9001 by default; 9 and 7 are common)
//   回数     ""  or 1-5 sends, 100 ms apart
//   パスワード  "" or six octets, 01-23-45-67-89-AB (also with colons), appended to the packet
//   経由     ""  or [user@]host: a computer over there that sends the packet, reached by ssh
#pragma once

#include "wake/WakeReach.h"

#include <QList>
#include <QStringView>

#include <optional>

enum class ReachField
{
    Address,
    Port,
    Repeat,
    Password,
    Via,
};

enum class ReachProblem
{
    NotAnAddress,     // 送信先: no address, address/prefix or host name
    PrefixOutOfRange, // 送信先: the prefix after '/' is no number 0..32
    PrefixNeedsIpv4,  // 送信先: a prefix after an IPv6 address or a name (IPv6 has no broadcast)
    InterfaceNeeded,  // 送信先: a link-local IPv6 address or ff02::1 without %interface
    BadInterface,     // 送信先: what follows '%' is no interface name
    OnlyAllNodesGroup, // 送信先: an IPv6 multicast group other than ff02::1
    PortInvalid,       // ポート: no whole number 1..65535
    RepeatInvalid,     // 回数: no whole number 1..5
    PasswordInvalid,   // パスワード: not six octets of one or two hexadecimal digits
    ViaUserInvalid,    // 経由: the user before '@' is empty or has other characters
    ViaHostInvalid,    // 経由: the host is no host name or IP address
};

struct ReachError
{
    ReachField field = ReachField::Address;
    ReachProblem problem = ReachProblem::NotAnAddress;
    QString text; // what the setting holds, blanks at its ends taken off

    bool operator==(const ReachError &) const = default;
};

// Each reads one setting into value and returns the problem when the text is no such value
// (value is then left as it was).
std::optional<ReachProblem> Parse_Destination(const QString &text, WakeDestination &value);
std::optional<ReachProblem> Parse_Port(const QString &text, quint16 &value);
std::optional<ReachProblem> Parse_Repeat(const QString &text, int &value);
std::optional<ReachProblem> Parse_Password(const QString &text,
                                           std::optional<SecureOnPassword> &value);
std::optional<ReachProblem> Parse_Via(const QString &text, std::optional<ViaHost> &value);

// The form each value is kept in; the design's value is the empty text.
QString Destination_Text(const WakeDestination &destination);
QString Port_Text(quint16 port);
QString Repeat_Text(int repeat);
QString Password_Text(const std::optional<SecureOnPassword> &password); // 01-23-45-67-89-AB
QString Via_Text(const std::optional<ViaHost> &via);

// The address a destination's datagrams go to: "192.168.20.255" for 192.168.20.15/24, the
// address itself for unicast, "ff02::1%eth0"; empty for the local broadcast and a host name.
QString Destination_Host(const WakeDestination &destination);

// The computer's own IPv4 address as its 送信先 gives it, where one does: the address of
// unicast, the address typed before the prefix (192.168.20.15 of 192.168.20.15/24, unless that
// is the subnet's own address or its broadcast, which are nobody's), a host name as it is;
// empty for the local broadcast and IPv6. What the power state is probed at.
QString Computer_Address(const WakeDestination &destination);

// All five settings. With an error the reach is the design's and must not be used: the
// computer is not woken until its settings are put right.
struct ReachReading
{
    WakeReach reach;
    QList<ReachError> errors; // in the order of the fields

    bool ok() const { return errors.isEmpty(); }
};
ReachReading Read_Reach(const ReachTexts &texts);
ReachTexts Reach_Texts(const WakeReach &reach);

// What the window says of an error, in its own words: one sentence ending in an ideographic
// space, quoting the text (but never a password).
QString Reach_Error_Text(const ReachError &error);

// A host name as it may be looked up or handed to ssh: letters, digits, '-', '_' and '.', at
// most 253 characters, starting with a letter or digit, its last label not all digits (that
// would be an IPv4 address that is not one).
bool Is_Host_Name(QStringView text);
