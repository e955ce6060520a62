#include "system/SystemProbes.h"

#include "system/Clock.h"
#include "system/DateTexts.h"

QString Appearance_Current;
QString Today_String;
QString Now_Time_String;

QString Os_Name_For(const OsVersionRecord &v)
{
    if (v.platformId == 1) {
        if (v.minor == 0)
            return QStringLiteral("Windows 95");
        if (v.minor == 10)
            return QStringLiteral("Windows 98");
        return QStringLiteral("Windows Me");
    }
    if (v.platformId == 2) {
        if (v.major == 4)
            return QStringLiteral("Windows NT");
        if (v.major == 6)
            return v.minor == 0 ? QStringLiteral("Windows Vista") : QString();
        return v.minor == 0 ? QStringLiteral("Windows 2000") : QStringLiteral("Windows XP");
    }
    return QString();
}

OsVersionRecord Query_Os_Version()
{
    // Only the systems the window sizes were designed on report a version record.
    return OsVersionRecord{};
}

QString Get_OS_Name()
{
    return Os_Name_For(Query_Os_Version());
}

void Get_Appearance_Scheme()
{
    // No desktop here keeps a scheme name that changes the window frame; Appearance_Current stays.
}

void Make_Date_Time_Strings(const Clock &clock, const QLocale &locale)
{
    Make_Date_Time_Strings(clock.now(), locale);
}

void Make_Date_Time_Strings(const QDateTime &now, const QLocale &locale)
{
    Today_String = Short_Date_Text(now.date());
    Now_Time_String = Time_Text(now.time(), locale);
}
