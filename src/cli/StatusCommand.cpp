#include "StatusCommand.h"

#include "CliText.h"
#include "Console.h"
#include "ExitStatus.h"
#include "presence/PresenceBoard.h"
#include "presence/WakeWatch.h"
#include "PresenceText.h"
#include "roster/MacAddress.h"
#include "system/Clock.h"
#include "WakeTargets.h"
#include "WakeWait.h"

#include <QEventLoop>

namespace {
struct Asked
{
    SlotQuery query;
    QString mac; // as the line shows it
};

// The computers the targets name, as the probe round takes them. An address given as such is
// no slot of the roster: it is looked for in the neighbour table alone, under a key past the
// slots.
QList<Asked> askedOf(const HostRoster &roster, const QList<WakeItem> &items)
{
    QList<Asked> asked;
    int key = SlotCount;
    for (const WakeItem &item : items) {
        if (item.index >= 0)
            asked.append({Slot_Query(roster, item.index), Octets_Text(item.slot.octets)});
        else
            asked.append({SlotQuery{key++, QString(), Mac_From_Octets(item.slot.octets)},
                          Octets_Text(item.slot.octets)});
    }
    return asked;
}

// The round's limit --timeout gives, in milliseconds: the window's for an absent option.
std::optional<int> limitOf(const Invocation &invocation)
{
    if (!invocation.has(QStringLiteral("timeout")))
        return PresenceProber::DefaultRoundLimitMs;
    const QString value = invocation.options.value(QStringLiteral("timeout"));
    const std::optional<qint64> ms = value.isEmpty() ? std::nullopt : Wait_Limit_Ms(value);
    return ms ? std::optional<int>(int(*ms)) : std::nullopt;
}
} // namespace

QString StatusCommand::check(const Invocation &invocation) const
{
    if (!limitOf(invocation))
        return CliText::tr("invalid argument '%1' for '--timeout': the time limit is a whole "
                           "number of seconds from 1 to %2")
            .arg(invocation.options.value(QStringLiteral("timeout")))
            .arg(MaxWaitSeconds);
    return QString();
}

int StatusCommand::run(const Invocation &invocation, const HostRoster &roster)
{
    QList<Asked> asked;
    if (invocation.arguments.isEmpty()) {
        for (const SlotQuery &query : Filled_Slot_Queries(roster))
            asked.append({query, Octets_Text(roster.Slot(query.slot).octets)});
    } else {
        const WakeTargets targets = Resolve_Wake_Targets(roster, invocation.arguments, false);
        if (!targets.errors.isEmpty()) {
            for (const QString &error : targets.errors)
                Console::Error(error);
            return ExitStatus::Usage;
        }
        // A name of several computers needs no note here: each has a line with its slot.
        asked = askedOf(roster, targets.items);
    }

    QList<SlotQuery> queries;
    for (const Asked &a : asked)
        queries.append(a.query);
    SystemClock clock;
    PresenceBoard board(System_Presence_Services(), clock);
    board.setRoundLimitMs(*limitOf(invocation));
    QEventLoop loop;
    QObject::connect(&board, &PresenceBoard::roundFinished, &loop, &QEventLoop::quit);
    board.Probe(queries); // its end is reported later, on the loop
    loop.exec();

    for (const Asked &a : asked) {
        const PresenceReport &report = board.state(a.query.slot).report;
        const bool inRoster = a.query.slot < SlotCount;
        Console::Out_Fields({Verdict_Word(report.verdict),
                             inRoster ? QString::number(a.query.slot + 1) : QString(), a.query.name,
                             a.mac, report.address ? Ipv4_Text(*report.address) : QString(),
                             Evidence_Word(report.evidence)});
    }
    return ExitStatus::Done;
}
