// The targets of kiroda --wake, read against the roster: the computers to wake, in the order
// given, each once, or why a target names nothing (or more than one kind of thing).
#pragma once

#include "roster/HostRoster.h"

#include <QList>
#include <QString>
#include <QStringList>

struct WakeItem
{
    HostSlot slot;  // what is sent: its octet texts, as the window sends a slot
    int index = -1; // the roster's slot (0 to 29); -1 for an address given as such
};

struct WakeTargets
{
    QList<WakeItem> items;
    QStringList errors; // one line per target that names nothing to wake
    QStringList notes;  // a name that matched several computers
};

// tickedOnly: of groups and names, the ticked slots only; with no target at all, every ticked
// slot of the roster.
WakeTargets Resolve_Wake_Targets(const HostRoster &roster, const QStringList &targets,
                                 bool tickedOnly);

// "#17 PC-17", or "#17" for a slot without a name, for messages.
QString Slot_Label(const HostRoster &roster, int index);
