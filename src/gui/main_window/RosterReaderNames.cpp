/*
 * Gives the controls of the roster rows their accessible names and descriptions. Naming first
 * makes a distinct spoken text for each group, then joins it with the row and the part of every
 * control; it only sets names, so it can run again after the group names change. Describing takes
 * the tooltips as they stand at the call, so the rows and their tooltips must exist before it.
 */
#include "main_window/RosterReaderNames.h"

#include "accessibility/ReaderTexts.h"
#include "main_window/NameBox.h"
#include "main_window/RosterRows.h"
#include "roster/HostRoster.h"

#include <QCheckBox>
#include <QLineEdit>

#include <algorithm>

namespace {
GroupTexts readerGroupNames(const HostRoster &roster)
{
    // All the spoken texts are ready before the first comparison: duplicates are judged by what
    // the user hears, not by the names as typed.
    GroupTexts spoken;
    for (int g = 0; g < GroupCount; ++g)
        spoken[g] = Spoken_Text(roster.GroupName(g));
    GroupTexts names;
    for (int g = 0; g < GroupCount; ++g) {
        // With the spoken names "A", "A" and an empty one, the groups become "A" with ordinal 0,
        // "A" with ordinal 1, and ordinal 2 alone.
        if (spoken[g].isEmpty())
            names[g] = Group_Ordinal(g);
        else if (std::count(spoken.begin(), spoken.end(), spoken[g]) > 1)
            names[g] = spoken[g] + QLatin1Char(' ') + Group_Ordinal(g);
        else
            names[g] = spoken[g];
    }
    return names;
}

// "営業部 3 行目 " + part: the row within its group, counted from 1 as users count.
QString rowPart(const QString &group, int i, const QString &part)
{
    // Slot 12 gives row 12 % 10 + 1 = 3. One arg() call with all three texts fills the places in a
    // single pass, so a "%2" typed into a group name stays plain text.
    return QStringLiteral("%1 %2 行目 %3").arg(group, QString::number(i % 10 + 1), part);
}
} // namespace

void Name_Roster_Controls(const RosterRows &rows, const HostRoster &roster)
{
    const GroupTexts groups = readerGroupNames(roster);
    for (int i = 0; i < SlotCount; ++i) {
        const QString &group = groups[i / 10];
        rows.Check1[i]->setAccessibleName(rowPart(group, i, QStringLiteral("電源操作対象")));
        rows.Text1[i]->setAccessibleName(rowPart(group, i, QStringLiteral("コンピュータ名")));
        for (int j = 0; j < OctetCount; ++j) {
            const QString part = QStringLiteral("MAC アドレス 第 %1 オクテット").arg(j + 1);
            rows.Octet[j][i]->setAccessibleName(rowPart(group, i, part));
        }
    }
}

void Describe_Roster_Controls(const RosterRows &rows)
{
    for (int i = 0; i < SlotCount; ++i) {
        rows.Check1[i]->setAccessibleDescription(Spoken_Text(rows.Check1[i]->toolTip()));
        rows.Text1[i]->setAccessibleDescription(Spoken_Text(rows.Text1[i]->toolTip()));
        for (int j = 0; j < OctetCount; ++j) {
            QLineEdit *octet = rows.Octet[j][i];
            octet->setAccessibleDescription(Spoken_Text(octet->toolTip()));
        }
    }
}
