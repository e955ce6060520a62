// What the stored texts the program acts on mean. Every value is a text; where two places read
// the same key by different rules, both rules stand here side by side with the reason.
#pragma once

#include "settings/LoadedSettings.h"

#include <QString>

// OptLogo, OptDbl, OptCent, OptLAct, OptRel: on when the text is exactly "1".
bool Is_On(const QString &flag);

// A group's schedule: OptTimer(g), OptHiduke(g), OptTime(2g) and OptTime(2g+1).
struct GroupSchedule
{
    QString armed;  // "1" armed, "0" not
    QString date;   // short date form, 2007/03/13
    QString hour;   // "00" to "23"
    QString minute; // "00" to "59"

    // The menu check mark and the toolbar button show a group armed when its text is anything but
    // "0"; the timer fires it only when the text is exactly "1". A hand-edited "2" shows armed and
    // never fires, until the toggle writes "0" or "1".
    bool showsArmed() const { return armed != QLatin1String("0"); }
    bool firesWhenDue() const { return armed == QLatin1String("1"); }
};
GroupSchedule Schedule_Of(const LoadedSettings &settings, int g);

// OptInfo_Del, what the delete commands clear. The main window compares the text as its commands
// were designed: "0" both, "1" the name, and any other text the MAC address.
enum class DeleteMode
{
    NameAndMac,
    NameOnly,
    MacOnly
};
DeleteMode Delete_Mode(const QString &optInfoDel);

// OptInfo_Copy, what a drag-and-drop copy carries. The drop compares the text: "0" the name and
// check flag, "1" the MAC address, "2" both, and any other text nothing.
struct CopyParts
{
    bool nameAndCheck = false;
    bool mac = false;
};
CopyParts Copy_Parts(const QString &optInfoCopy);

// The settings dialog must select one of its three option buttons, so it reads the number of the
// text (rounded) and, for a number outside 0 .. 2, falls back to the start-up default of the key
// rather than leaving no option selected.
// The copy mode 0 .. 2 (name only, MAC only, both) of OptInfo_Copy; default 0.
qint16 Stored_Copy_Mode(const QString &text);
// The delete mode 0 .. 2 (both, name only, MAC only) of OptInfo_Del; default 1.
qint16 Stored_Delete_Mode(const QString &text);
// The tab index 0 or 1 of OptLATab; default 0.
int Stored_Tab_Index(const QString &text);
