#include "WakeWait.h"

#include "CliText.h"
#include "Console.h"
#include "ExitStatus.h"
#include "PresenceText.h"
#include "system/Clock.h"

#include <QEventLoop>
#include <QHash>

std::optional<qint64> Wait_Limit_Ms(const QString &value)
{
    bool number = false;
    const int seconds = value.toInt(&number);
    if (!number || seconds < 1 || seconds > MaxWaitSeconds || value != QString::number(seconds))
        return std::nullopt;
    return qint64(seconds) * 1000;
}

int Wait_For_Answers(const QList<WaitedComputer> &computers, qint64 limitMs, bool quiet)
{
    QHash<int, const WaitedComputer *> waiting; // by key, until it answered or was given up
    QList<WokenSlot> woken;
    for (const WaitedComputer &c : computers) {
        waiting.insert(c.woken.query.slot, &c);
        woken.append(c.woken);
    }
    if (waiting.isEmpty())
        return ExitStatus::Done;

    SystemClock clock;
    PresenceBoard board(System_Presence_Services(), clock);
    board.confirmLimitMs = limitMs;
    QEventLoop loop;
    int status = ExitStatus::Done;
    const auto settled = [&](int slot) -> const WaitedComputer * {
        const WaitedComputer *c = waiting.take(slot);
        if (c && waiting.isEmpty())
            loop.quit();
        return c;
    };
    // The first answer of the computer's own is the time to wake, as in the window; the board
    // goes on until the computer runs, which the command does not wait for. Another computer
    // answering at its address (DHCP gave that away) says nothing of this one and is no time to
    // wake: it is told at once, and the wake-up counts as not confirmed.
    QObject::connect(&board, &PresenceBoard::changed, [&](int slot) {
        const PresenceReport &report = board.state(slot).report;
        if (report.verdict != Verdict::OtherDevice || !waiting.contains(slot))
            return;
        const WaitedComputer *c = settled(slot);
        status = ExitStatus::NotAnswered;
        Console::Error(CliText::tr("%1: its address %2 answers with another MAC address, %3: "
                                   "another computer has it, so its wake-up cannot be "
                                   "confirmed")
                           .arg(c->label, report.address ? Ipv4_Text(*report.address) : QString(),
                                report.networkMac ? Mac_Text(*report.networkMac) : QString()));
    });
    QObject::connect(&board, &PresenceBoard::woke, [&](int slot, qint64 ms) {
        const WaitedComputer *c = settled(slot);
        if (c && !quiet)
            Console::Out_Fields(
                {QStringLiteral("woke"), c->woken.query.name, c->mac, Seconds_Text(ms)});
    });
    QObject::connect(&board, &PresenceBoard::confirmationEnded, [&](int slot, bool) {
        const WaitedComputer *c = settled(slot);
        if (!c)
            return;
        status = ExitStatus::NotAnswered;
        const SlotPresence &state = board.state(slot);
        if (state.neverProbed && state.whyNotProbed.kind == Evidence::Kind::NoAddress)
            Console::Error(CliText::tr("%1: its address is not known (no name the system "
                                       "resolves, and the network has not seen its MAC address "
                                       "lately), so its wake-up cannot be confirmed")
                               .arg(c->label));
        else if (state.neverProbed && state.report.address)
            Console::Error(CliText::tr("%1: its address %2 is not probed (%3), so its wake-up "
                                       "cannot be confirmed")
                               .arg(c->label, Ipv4_Text(*state.report.address),
                                    Evidence_Word(state.whyNotProbed)));
        else
            Console::Error(
                CliText::tr("%1: did not answer within %2 s").arg(c->label).arg(limitMs / 1000));
    });
    board.Confirm(woken);
    if (!waiting.isEmpty())
        loop.exec();
    return status;
}
