// 経由: a computer over there sends the packet, reached by ssh (OpenSSH's client, with
// BatchMode: never a question, a key or nothing). There its own `kiroda --wake` sends it; where
// Kiroda is not installed, Debian's wakeonlan does (not with a password, nor to an IPv6
// address).
//
// What the far side is run with: its user's shell gets one command, every word quoted,
//   sh -c '<script>'
// whose script runs, where kiroda is found on the PATH,
//   kiroda --wake [--to DESTINATION] [--port N] [--repeat N] [--password-stdin] MAC
// (--password-stdin: the password is the first line of standard input, six octets as
// 01-23-45-67-89-AB, so that it stands on no command line that `ps` shows, here or there),
// else, where possible, wakeonlan [-i ADDRESS] [-p PORT] MAC as many times as the 回数, else
// says so on its standard error and ends with status 127.
//
// The power state of computers over there is asked the same way: kiroda --status
// --timeout=SECONDS MAC..., whose lines come back as they are (Status_Call).
#pragma once

#include "wake/MagicPacket.h"
#include "wake/SshRunner.h"
#include "wake/WakeReach.h"

namespace SshRelay {
// The connect timeout, in seconds: a far computer that does not answer fails that soon.
inline constexpr int ConnectTimeoutSeconds = 10;
// The line the far side's script ends with when it has no way to send.
inline const QString MissingLine =
    QStringLiteral("kiroda-relay: neither kiroda nor wakeonlan can send this packet here");
// The line a status question ends with where kiroda is not installed over there.
inline const QString StatusMissingLine =
    QStringLiteral("kiroda-relay: kiroda is not installed here");

// The text as one word of a POSIX shell: in single quotes, each ' as '\''.
QString Shell_Quoted(const QString &word);

// The far side's kiroda arguments after "kiroda", and the whole command its shell is given.
QStringList Remote_Kiroda_Arguments(const MacAddress &mac, const WakeReach &reach);
QString Remote_Command(const MacAddress &mac, const WakeReach &reach);

// The run of ssh for a computer whose reach has a via (reach.via must be set).
SshCall Ssh_Call(const MacAddress &mac, const WakeReach &reach);

// The run of ssh that asks via for the power state of the computers of these MACs, in one round
// of at most limitSeconds over there.
SshCall Status_Call(const ViaHost &via, const QList<MacAddress> &macs, int limitSeconds);

// What a run's end means (WakeErrors.h; None for success).
int Outcome_Error(const SshOutcome &outcome);
} // namespace SshRelay
