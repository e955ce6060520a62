// The numbers behind the wake-up commands' error box "エラー" + number: which step failed.
// Datagram endpoints return one of these (0 for success), and so does the octet conversion of a
// roster slot. The README lists them for users (Troubleshooting: error numbers).
#pragma once

namespace WakeError {
inline constexpr int None = 0;
// An octet text of a ticked slot is not one or two hexadecimal digits (empty, a blank, "G"...).
inline constexpr int OctetNotHex = 1;
// The remote host text is not an IPv4 address in dotted form.
inline constexpr int BadRemoteHost = 2;
// The remote port text is not a decimal number from 1 to 65535.
inline constexpr int BadRemotePort = 3;
// The UDP socket could not be created, bound to a local port or allowed to broadcast.
inline constexpr int SocketUnavailable = 4;
// The system refused the broadcast (EACCES, EPERM: broadcast not permitted, or a firewall rule).
inline constexpr int SendRefused = 5;
// No route to the broadcast address (ENETUNREACH, EHOSTUNREACH): no network interface is up
// with an address and a route, or an interface the command sends out of went down or away (or
// lost its address) after the command listed it.
inline constexpr int NoRoute = 6;
// The network interface the datagram would leave by is down or no longer there (ENETDOWN,
// ENODEV, ENXIO).
inline constexpr int NetworkDown = 7;
// The system took fewer bytes than the whole datagram.
inline constexpr int PartialSend = 8;
// Any other failure of the send (out of buffer space, datagram too large, ...).
inline constexpr int SendFailed = 9;
// The list of the computer's network interfaces could not be read (getifaddrs failed: out of
// memory or file descriptors), so nothing was sent.
inline constexpr int InterfacesUnreadable = 10;

// The failures of a computer with a reach of its own (WakeReach). Each fails that computer
// alone: the others are still woken.
// Its 送信先 is a host name that does not resolve (the resolver knows no IPv4 address for it).
inline constexpr int NameUnresolved = 11;
// No route to its 送信先 (ENETUNREACH, EHOSTUNREACH): no network of this computer leads there.
inline constexpr int NoRouteToAddress = 12;
// ssh could not connect to its 経由 (the name does not resolve there, the connection is refused
// or times out) or did not finish in time.
inline constexpr int SshUnreachable = 13;
// ssh reached its 経由 but was refused: the key is not accepted (BatchMode asks for no
// password) or the host key is unknown or changed.
inline constexpr int SshRefused = 14;
// Neither Kiroda nor the stated fallback (wakeonlan, and only without a password) is installed
// on its 経由.
inline constexpr int RemoteKirodaMissing = 15;
// The program on its 経由 ran but could not send the packet (its own messages are relayed).
inline constexpr int RemoteWakeFailed = 16;
// ssh is not installed on this computer (or could not be started).
inline constexpr int SshUnavailable = 17;
// Its stored reach (the Destination section of the settings file) holds a value that is no
// valid one: it is not woken by a guess.
inline constexpr int ReachInvalid = 18;
} // namespace WakeError
