#include "StatusCommand.h"

#include "Console.h"
#include "ExitStatus.h"
#include "presence/PresenceBoard.h"
#include "presence/WakeWatch.h"
#include "PresenceText.h"
#include "roster/MacAddress.h"
#include "system/Clock.h"
#include "WakeTargets.h"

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
} // namespace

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
                             Evidence_Text(report.evidence)});
    }
    return ExitStatus::Done;
}
