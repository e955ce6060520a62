#include "ListCommand.h"

#include "CliText.h"
#include "Console.h"
#include "ExitStatus.h"
#include "roster/MacAddress.h"
#include "RosterTargets.h"

#include <QStringList>

int ListCommand::run(const Invocation &invocation, const HostRoster &roster)
{
    QList<int> groups{0, 1, 2};
    if (!invocation.arguments.isEmpty()) {
        const QString &asked = invocation.arguments.first();
        const QList<int> byNumber = Groups_Named_By_Number(asked);
        const QList<int> byName = Groups_Named(roster, asked);
        if (!byNumber.isEmpty() && !byName.isEmpty() && byName != byNumber) {
            Console::Usage_Error(
                CliText::tr("\"%1\" is a group number and another group's name").arg(asked));
            return ExitStatus::Usage;
        }
        groups = byNumber.isEmpty() ? byName : byNumber;
        if (groups.isEmpty()) {
            Console::Usage_Error(CliText::tr("no group \"%1\": the groups are 1 \"%2\", 2 \"%3\" "
                                             "and 3 \"%4\"")
                                     .arg(asked, Group_Label(roster, 0), Group_Label(roster, 1),
                                          Group_Label(roster, 2)));
            return ExitStatus::Usage;
        }
    }

    if (invocation.has(QStringLiteral("header")))
        Console::Out_Fields({QStringLiteral("group"), QStringLiteral("group name"),
                             QStringLiteral("slot"), QStringLiteral("ticked"),
                             QStringLiteral("name"), QStringLiteral("mac")});
    const bool all = invocation.has(QStringLiteral("all"));
    for (int g : groups) {
        const auto [first, last] = HostRoster::GroupRange(g);
        for (int i = first; i <= last; ++i) {
            const HostSlot &slot = roster.Slot(i);
            if (!all && Is_Empty_Slot(slot))
                continue;
            Console::Out_Fields({QString::number(g + 1), Group_Label(roster, g),
                                 QString::number(i + 1), QString::number(slot.check), slot.name,
                                 Octets_Text(slot.octets)});
        }
    }
    return ExitStatus::Done;
}
