/*
 * Prints the roster, or the groups that match one argument, as lines of tab-separated fields. run
 * settles the groups first and ends with a usage error before any result is written, then prints
 * the header if asked, then one line for each slot. With --all, reachColumns adds five columns;
 * the header names in run and the fields must keep the same order, as nothing else ties them
 * together. Groups and slots count from 0 in the code and from 1 in the output.
 */
#include "ListCommand.h"

#include "CliText.h"
#include "Console.h"
#include "ExitStatus.h"
#include "roster/MacAddress.h"
#include "RosterTargets.h"
#include "wake/WakeReachText.h"

#include <QStringList>

namespace {
// A slot's reach in five columns: destination, port, repeat, password, via. Each empty where it
// is the default, in the form it is kept in, or as stored where it is no valid value; of the
// password only whether one is set ("yes", or "invalid" for a text that is no password).
QStringList reachColumns(const ReachTexts &texts)
{
    // Scratch space: each Parse_ call fills one member, which the matching lambda then turns back
    // into text.
    WakeReach r;
    // kept is passed as a function and not as a finished text, because r holds the parsed value
    // only once the Parse_ argument has been evaluated. By the time the body calls kept, all
    // arguments have been.
    const auto shown = [](const QString &text, std::optional<ReachProblem> problem,
                          const auto &kept) {
        return problem ? text.trimmed() : kept();
    };
    QStringList columns;
    columns << shown(texts.address, Parse_Destination(texts.address, r.destination),
                     [&] { return Destination_Text(r.destination); });
    columns << shown(texts.port, Parse_Port(texts.port, r.port), [&] { return Port_Text(r.port); });
    columns << shown(texts.repeat, Parse_Repeat(texts.repeat, r.repeat),
                     [&] { return Repeat_Text(r.repeat); });
    // A Parse_ function returns a problem or nothing, so the true branch is the one for a text
    // that does not parse.
    if (Parse_Password(texts.password, r.password))
        columns << QStringLiteral("invalid");
    else
        columns << (r.password ? QStringLiteral("yes") : QString());
    columns << shown(texts.via, Parse_Via(texts.via, r.via), [&] { return Via_Text(r.via); });
    return columns;
}
} // namespace

int ListCommand::run(const Invocation &invocation, const HostRoster &roster)
{
    QList<int> groups{0, 1, 2};
    if (!invocation.arguments.isEmpty()) {
        const QString &asked = invocation.arguments.first();
        const QList<int> byNumber = Groups_Named_By_Number(asked);
        const QList<int> byName = Groups_Named(roster, asked);
        // A number that is also a name is refused only when the two disagree. If group 1 is named
        // "2", asking for "2" finds index 1 by number and index 0 by name, which is an error; if
        // group 2 itself is named "2", both lists are the same and it passes.
        if (!byNumber.isEmpty() && !byName.isEmpty() && byName != byNumber) {
            Console::Usage_Error(
                CliText::tr("\"%1\" is a group number and another group's name").arg(asked));
            return ExitStatus::Usage;
        }
        // When both lists have entries they are equal here, so it does not matter which one is
        // taken.
        groups = byNumber.isEmpty() ? byName : byNumber;
        if (groups.isEmpty()) {
            Console::Usage_Error(CliText::tr("no group \"%1\": the groups are 1 \"%2\", 2 \"%3\" "
                                             "and 3 \"%4\"")
                                     .arg(asked, Group_Label(roster, 0), Group_Label(roster, 1),
                                          Group_Label(roster, 2)));
            return ExitStatus::Usage;
        }
    }

    // With --all also each computer's reach, in columns after those of the roster.
    const bool all = invocation.has(QStringLiteral("all"));
    if (invocation.has(QStringLiteral("header"))) {
        QStringList header{QStringLiteral("group"), QStringLiteral("group name"),
                           QStringLiteral("slot"),  QStringLiteral("ticked"),
                           QStringLiteral("name"),  QStringLiteral("mac")};
        if (all)
            header << QStringLiteral("destination") << QStringLiteral("port")
                   << QStringLiteral("repeat") << QStringLiteral("password")
                   << QStringLiteral("via");
        Console::Out_Fields(header);
    }
    for (int g : groups) {
        // Both ends of the range belong to the group, hence the <= below.
        const auto [first, last] = HostRoster::GroupRange(g);
        for (int i = first; i <= last; ++i) {
            const HostSlot &slot = roster.Slot(i);
            // With --all the empty slots are printed too, so each slot of the chosen groups has
            // its line.
            if (!all && Is_Empty_Slot(slot))
                continue;
            QStringList fields{QString::number(g + 1),
                               Group_Label(roster, g),
                               QString::number(i + 1),
                               QString::number(slot.check),
                               slot.name,
                               Octets_Text(slot.octets)};
            if (all)
                fields += reachColumns(roster.Reach_Texts_Of(i));
            Console::Out_Fields(fields);
        }
    }
    // A failed write does not show in this status; Console::Finish is what turns it into
    // WriteError.
    return ExitStatus::Done;
}
