/*
 * Sorts each target text into a slot, a group, a MAC address or a computer's name and collects
 * what is to be woken. Resolve_Wake_Targets feeds the texts one by one to a Resolver, whose
 * target() picks the reading and ends in addSlot, addAddress or an error line. Both add methods
 * share the record of slots and addresses already taken, so the order of the targets decides which
 * slot keeps a shared address. An error does not stop the run: later targets are still read, and
 * items and errors are returned together.
 */
#include "WakeTargets.h"

#include "CliText.h"
#include "roster/MacAddress.h"
#include "RosterTargets.h"
#include "system/FramingBlanks.h"

#include <QHash>
#include <QSet>

namespace {
QString slotList(const HostRoster &roster, const QList<int> &indexes)
{
    QStringList labels;
    for (int i : indexes)
        labels.append(Slot_Label(roster, i));
    return labels.join(QStringLiteral(", "));
}

// One key per address, for the computers already taken.
quint64 keyOf(const MacAddress &mac)
{
    // The first octet ends up highest: 00-1A-2B-3C-4D-03 gives 0x001A2B3C4D03. Six octets take 48
    // of the 64 bits, so different addresses never share a key.
    quint64 key = 0;
    for (quint8 octet : mac)
        key = key << 8 | octet;
    return key;
}

// Serves one run: it keeps a reference to the roster, which must outlive it, and result() moves
// the lists out, so that call comes last.
class Resolver
{
public:
    Resolver(const HostRoster &roster, bool tickedOnly) : m_roster(roster), m_ticked(tickedOnly) {}

    void target(const QString &text);
    void everyTicked();
    WakeTargets result() { return std::move(m_result); }

private:
    // Each computer once, however it was named: a slot taken before, or an address taken
    // before (by another slot that holds it, or given as such), is not taken again.
    void addSlot(int i)
    {
        if (m_added.contains(i))
            return;
        // Recorded before the address is compared, so a slot dropped for its address gives its
        // note only once, even when it is named again.
        m_added.insert(i);
        const HostSlot &slot = m_roster.Slot(i);
        // A slot whose octets give no address is still added, but leaves no key, so two such slots
        // are both kept.
        if (const std::optional<MacAddress> mac = Mac_From_Octets(slot.octets)) {
            if (const auto taken = m_macs.constFind(keyOf(*mac)); taken != m_macs.cend()) {
                m_result.notes.append(
                    CliText::tr("%1 has the MAC address of %2: its packet is sent once")
                        .arg(Slot_Label(m_roster, i), labelOf(*taken, *mac)));
                return;
            }
            m_macs.insert(keyOf(*mac), i);
        }
        m_result.items.append(WakeItem{slot, i});
    }
    void addAddress(const MacAddress &mac)
    {
        if (m_macs.contains(keyOf(mac)))
            return;
        m_macs.insert(keyOf(mac), -1);
        WakeItem item;
        // Marks the made-up slot as ticked; its name stays unset and its index stays -1, since no
        // slot of the roster stands behind it.
        item.slot.check = 1;
        item.slot.octets = Octet_Texts(mac);
        m_result.items.append(item);
    }
    QString labelOf(int index, const MacAddress &mac) const
    {
        return index >= 0 ? Slot_Label(m_roster, index) : Mac_Text(mac);
    }
    void addSlots(const QList<int> &indexes, const QString &whenNone);
    void error(const QString &line) { m_result.errors.append(line); }

    const HostRoster &m_roster;
    bool m_ticked;
    QSet<int> m_added;
    QHash<quint64, int> m_macs; // address -> the slot that took it; -1 for one given as such
    WakeTargets m_result;
};

void Resolver::everyTicked()
{
    for (int i = 0; i < SlotCount; ++i) {
        if (m_roster.Slot(i).check == 1)
            addSlot(i);
    }
    // Runs before any target has added an item, so an empty list here means that no slot was
    // ticked.
    if (m_result.items.isEmpty())
        error(CliText::tr("no computer of the roster is ticked"));
}

// The slots of a group or a name: the empty ones never count, the unticked ones not with
// --ticked.
void Resolver::addSlots(const QList<int> &indexes, const QString &whenNone)
{
    // Filtered first and added afterwards, so the error means that no slot counts. Slots that
    // addSlot then drops as already taken are no error.
    QList<int> taken;
    for (int i : indexes) {
        const HostSlot &slot = m_roster.Slot(i);
        if (!Is_Empty_Slot(slot) && (!m_ticked || slot.check == 1))
            taken.append(i);
    }
    if (taken.isEmpty()) {
        error(whenNone);
        return;
    }
    for (int i : taken)
        addSlot(i);
}

void Resolver::target(const QString &text)
{
    if (Trim_Blanks(text).isEmpty()) {
        error(CliText::tr("an empty target names nothing"));
        return;
    }
    bool badSlot = false;
    // Every reading is tried before one is used, as the ambiguity check needs them all. A bad slot
    // number is only remembered, so a computer or group with such a name can still be found.
    const int slot = Slot_Of_Hash(text, badSlot);
    const QList<int> byNumber = Groups_Named_By_Number(text);
    const std::optional<MacAddress> mac = Mac_From_Text(text);
    const QList<int> groups = Groups_Named(m_roster, text);
    const QList<int> computers = Computers_Named(m_roster, text);

    // A text that may be read two ways is refused rather than guessed at.
    QStringList readings;
    if (slot >= 0)
        readings.append(CliText::tr("a slot"));
    if (!byNumber.isEmpty())
        readings.append(CliText::tr("a group number"));
    if (mac)
        readings.append(CliText::tr("a MAC address"));
    // A group found both by number and by name is one reading: {2} and {2} count once, while {2}
    // and {4} make the text ambiguous.
    if (!groups.isEmpty() && groups != byNumber)
        readings.append(CliText::tr("a group's name"));
    if (!computers.isEmpty())
        readings.append(CliText::tr("the name of %1").arg(slotList(m_roster, computers)));
    // Several computers of one name count as a single reading, so they pass here and are all
    // considered further down.
    if (readings.size() > 1) {
        error(CliText::tr("\"%1\" is ambiguous: %2; name the slot (#1 to #30) instead")
                  .arg(text, readings.join(CliText::tr(" and "))));
        return;
    }

    if (slot >= 0) {
        if (Is_Empty_Slot(m_roster.Slot(slot)))
            error(CliText::tr("slot %1 is empty").arg(text));
        else if (m_ticked && m_roster.Slot(slot).check != 1)
            error(CliText::tr("%1 is not ticked").arg(Slot_Label(m_roster, slot)));
        else
            addSlot(slot);
    } else if (!byNumber.isEmpty() || !groups.isEmpty()) {
        // When both lists are filled they are equal by now, so either serves. Each group is added
        // on its own and may give its own error.
        for (int g : byNumber.isEmpty() ? groups : byNumber) {
            const auto [first, last] = HostRoster::GroupRange(g);
            QList<int> range;
            for (int i = first; i <= last; ++i)
                range.append(i);
            // Groups are counted from 0 in the code and from 1 in messages.
            const QString group = QString::number(g + 1);
            const QString name = Group_Label(m_roster, g);
            addSlots(range,
                     m_ticked
                         ? CliText::tr("group %1 \"%2\" has no ticked computer").arg(group, name)
                         : CliText::tr("group %1 \"%2\" has no computer").arg(group, name));
        }
    } else if (mac) {
        // The address of a computer of the roster is that computer (its name in the line, its
        // tick for --ticked); any other is a computer of its own, which has no tick.
        // Where several slots hold it, the first one that counts.
        int holder = -1;
        // Stops at the first match, so the lowest slot wins; with --ticked an unticked holder is
        // passed over for a later ticked one.
        for (int i = 0; i < SlotCount && holder < 0; ++i) {
            if (Mac_From_Octets(m_roster.Slot(i).octets) == mac &&
                (!m_ticked || m_roster.Slot(i).check == 1))
                holder = i;
        }
        if (holder >= 0)
            addSlot(holder);
        else if (m_ticked)
            error(CliText::tr("no ticked computer has the MAC address %1").arg(text));
        else
            addAddress(*mac);
    } else if (!computers.isEmpty()) {
        if (computers.size() > 1)
            m_result.notes.append(
                CliText::tr("\"%1\" is the name of several computers (%2): waking each")
                    .arg(text, slotList(m_roster, computers)));
        addSlots(computers, CliText::tr("no ticked computer is named \"%1\"").arg(text));
    } else if (badSlot) {
        // Reached only when no reading fitted; from here on the branches just choose the most
        // helpful error.
        error(CliText::tr("no slot %1: the slots are #1 to #30").arg(text));
    } else if (Looks_Like_Mac(text)) {
        error(CliText::tr("\"%1\" is not a MAC address (six pairs of hexadecimal digits 0-9, "
                          "A-F) and no computer's or group's name")
                  .arg(text));
    } else {
        error(CliText::tr("\"%1\" names no computer or group of the roster").arg(text));
    }
}
} // namespace

QString Slot_Label(const HostRoster &roster, int index)
{
    const QString name = roster.Slot(index).name;
    const QString hash = QStringLiteral("#%1").arg(index + 1);
    return name.isEmpty() ? hash : hash + QLatin1Char(' ') + name;
}

WakeTargets Resolve_Wake_Targets(const HostRoster &roster, const QStringList &targets,
                                 bool tickedOnly)
{
    Resolver resolver(roster, tickedOnly);
    // Without targets the ticked slots are taken whatever tickedOnly says, and the loop below has
    // nothing to do.
    if (targets.isEmpty())
        resolver.everyTicked();
    for (const QString &target : targets)
        resolver.target(target);
    return resolver.result();
}
