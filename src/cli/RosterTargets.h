// What a name or number on the command line stands for in the roster: groups, slots, computers.
// Names compare without their framing blanks and without regard to case, as typed or as the
// result lines print them.
#pragma once

#include "roster/HostRoster.h"

#include <QList>
#include <QString>

// The groups (0 to 2) the text names: "1" to "3", or a group's name.
QList<int> Groups_Named_By_Number(const QString &text);
QList<int> Groups_Named(const HostRoster &roster, const QString &text);

// "#1" to "#30": the slot (0 to 29); -1 for any other text. badNumber is set when the text is a
// "#" and something that is no slot number.
int Slot_Of_Hash(const QString &text, bool &badNumber);

// The slots whose computer name is the text.
QList<int> Computers_Named(const HostRoster &roster, const QString &text);

// A slot with no name and no octet text.
bool Is_Empty_Slot(const HostSlot &slot);

// The group's name as the list prints it, without its framing blanks.
QString Group_Label(const HostRoster &roster, int g);
