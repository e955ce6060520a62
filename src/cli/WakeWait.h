// kiroda --wake --wait[=SECONDS]: after the packets, each computer that was sent one is
// probed every second, as the window confirms a wake-up, until it answers or the time is up;
// its time to wake, from its packet to its first answer, is printed as it comes.
#pragma once

#include "presence/PresenceBoard.h"

#include <QList>
#include <QString>

#include <optional>

struct WaitedComputer
{
    WokenSlot woken; // woken.query.slot: a key of its own per computer
    QString label;   // "#3 PC-3 00-1A-2B-3C-4D-03" for messages
    QString mac;     // as the line shows it
};

// The limit --wait=SECONDS gives, in milliseconds: whole seconds from 1 to MaxWaitSeconds
// (--wait alone waits for the window's confirmation limit); nothing for any other text, the
// empty one included.
inline constexpr int MaxWaitSeconds = 3600;
std::optional<qint64> Wait_Limit_Ms(const QString &value);

// Waits for every computer to answer; returns ExitStatus::Done when each did, NotAnswered when
// one did not in time (or has no address to be probed at, or its address answers with another
// MAC address, which is said). quiet: no lines on stdout.
int Wait_For_Answers(const QList<WaitedComputer> &computers, qint64 limitMs, bool quiet);
