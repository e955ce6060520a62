#include "StatusCommand.h"

#include "CliText.h"
#include "Console.h"
#include "ExitStatus.h"
#include "presence/PresenceBoard.h"
#include "presence/WakeWatch.h"
#include "PresenceText.h"
#include "RemoteStatus.h"
#include "roster/MacAddress.h"
#include "system/Clock.h"
#include "wake/SshRelay.h"
#include "wake/SshRunner.h"
#include "WakeTargets.h"
#include "WakeWait.h"

#include <QEventLoop>

#include <algorithm>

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

    // A computer woken through a computer over there is asked of that computer; the others
    // are probed here.
    QList<SlotQuery> queries;
    QList<RemoteStatus::Question> questions;
    for (const Asked &a : asked) {
        const ReachReading *reach =
            a.query.slot < SlotCount ? &roster.Reach(a.query.slot) : nullptr;
        if (reach && reach->ok() && reach->reach.via && a.query.mac)
            questions.append({a.query.slot, *a.query.mac, *reach->reach.via});
        else
            queries.append(a.query);
    }
    const int limitMs = *limitOf(invocation);
    SystemClock clock;
    PresenceBoard board(System_Presence_Services(), clock);
    board.setRoundLimitMs(limitMs);
    // ssh may take its connect timeout and the round over there.
    OpenSshRunner ssh({}, QStringLiteral("ssh"),
                      limitMs + (SshRelay::ConnectTimeoutSeconds + 5) * 1000);
    RemoteStatus remote(ssh, limitMs);
    QEventLoop loop;
    bool probed = false;
    const auto quitWhenDone = [&] {
        if (probed && !remote.asking())
            loop.quit();
    };
    QObject::connect(&board, &PresenceBoard::roundFinished, &loop, [&] {
        probed = true;
        quitWhenDone();
    });
    board.Probe(queries); // its end is reported later, on the loop
    remote.ask(questions, quitWhenDone);
    loop.exec();

    for (const Asked &a : asked) {
        const bool inRoster = a.query.slot < SlotCount;
        if (inRoster && std::any_of(questions.begin(), questions.end(),
                                    [&a](const auto &q) { return q.key == a.query.slot; })) {
            const FarVerdict far = remote.verdict(a.query.slot);
            Console::Out_Fields({far.verdict, QString::number(a.query.slot + 1), a.query.name,
                                 a.mac, far.address, far.evidence});
            continue;
        }
        const PresenceReport &report = board.state(a.query.slot).report;
        Console::Out_Fields({Verdict_Word(report.verdict),
                             inRoster ? QString::number(a.query.slot + 1) : QString(), a.query.name,
                             a.mac, report.address ? Ipv4_Text(*report.address) : QString(),
                             Evidence_Word(report.evidence)});
    }
    return ExitStatus::Done;
}
