// Questions to the operating system and the clock: the system's name, the desktop appearance
// scheme and the date and time texts of the status bar.
#pragma once

#include <QLocale>
#include <QString>

class Clock;
class QDateTime;

// The version record of the operating system: platform id, major and minor version.
struct OsVersionRecord
{
    quint32 platformId = 0;
    quint32 major = 0;
    quint32 minor = 0;
};

// The system name for a version record: "Windows 95" ... "Windows Vista", or the empty text.
QString Os_Name_For(const OsVersionRecord &version);
// The version record of the running system; all zeros where the system has none (Linux).
OsVersionRecord Query_Os_Version();
// The name of the running system (the empty text on Linux).
QString Get_OS_Name();

// The user's desktop appearance scheme name; empty at start.
extern QString Appearance_Current;
// Sets Appearance_Current where the system has such a scheme setting; on Linux it has none.
void Get_Appearance_Scheme();

// Today's date as year/MM/dd and the time as "<AM/PM designator> hh:mm" on the 12-hour clock.
extern QString Today_String;
extern QString Now_Time_String;
void Make_Date_Time_Strings(const Clock &clock, const QLocale &locale = QLocale());
// The same from a reading of the clock already taken.
void Make_Date_Time_Strings(const QDateTime &now, const QLocale &locale = QLocale());
