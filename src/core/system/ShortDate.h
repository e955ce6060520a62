// The one date-to-text conversion of the program: the short date form yyyy/MM/dd
// (2007/03/13). The default power-on dates, the calendar's result and the schedule's comparison
// all use it, so their texts always compare equal.
#pragma once

#include <QDate>
#include <QString>

inline QString Short_Date_Text(QDate date)
{
    return date.toString(QStringLiteral("yyyy/MM/dd"));
}
