/*
 * Turns text from the command line into zero-based positions in the roster, by number or by name.
 * The name lookups scan in ascending order and return every match, so a shared name gives several
 * positions and an unknown one an empty list.
 */
#include "RosterTargets.h"

#include "system/FramingBlanks.h"
#include "TerminalText.h"

#include <algorithm>

namespace {
// As typed, or as the result lines print it (Field_Text: a control character or a backslash
// escaped), so that a name copied from --list names its computer.
bool sameName(const QString &stored, const QString &given)
{
    const QString name = Trim_Blanks(stored);
    const QString typed = Trim_Blanks(given);
    return name.compare(typed, Qt::CaseInsensitive) == 0 ||
           Field_Text(name).compare(typed, Qt::CaseInsensitive) == 0;
}
} // namespace

QList<int> Groups_Named_By_Number(const QString &text)
{
    bool number = false;
    const int g = text.toInt(&number);
    // toInt also takes "+2" or "02"; comparing with the number written back leaves only the plain
    // "2", which gives index 1.
    if (number && g >= 1 && g <= GroupCount && text == QString::number(g))
        return {g - 1};
    return {};
}

QList<int> Groups_Named(const HostRoster &roster, const QString &text)
{
    QList<int> groups;
    for (int g = 0; g < GroupCount; ++g) {
        // Without the blank test, an empty text would match every unnamed group.
        if (!Trim_Blanks(roster.GroupName(g)).isEmpty() && sameName(roster.GroupName(g), text))
            groups.append(g);
    }
    return groups;
}

int Slot_Of_Hash(const QString &text, bool &badNumber)
{
    badNumber = false;
    if (!text.startsWith(QLatin1Char('#')))
        return -1;
    bool number = false;
    const int slot = text.mid(1).toInt(&number);
    if (!number || slot < 1 || slot > SlotCount || text.mid(1) != QString::number(slot)) {
        // Tells "#31" or "#07" from a text without "#", since both return -1.
        badNumber = true;
        return -1;
    }
    return slot - 1;
}

QList<int> Computers_Named(const HostRoster &roster, const QString &text)
{
    QList<int> found;
    for (int i = 0; i < SlotCount; ++i) {
        const QString &name = roster.Slot(i).name;
        if (!Trim_Blanks(name).isEmpty() && sameName(name, text))
            found.append(i);
    }
    return found;
}

bool Is_Empty_Slot(const HostSlot &slot)
{
    // Nothing is trimmed here: a name of blanks alone makes the slot count as filled, though
    // Computers_Named skips it.
    return slot.name.isEmpty() && std::all_of(slot.octets.begin(), slot.octets.end(),
                                              [](const QString &t) { return t.isEmpty(); });
}

QString Group_Label(const HostRoster &roster, int g)
{
    return Trim_Blanks(roster.GroupName(g));
}
