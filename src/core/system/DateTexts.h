// The program's texts of dates and times.
#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>

// The one date-to-text conversion of the program: the short date form yyyy/MM/dd (2007/03/13).
// Today's date in the status bar, the default power-on dates, the calendar's result and the
// schedule's comparison all use it, so their texts always compare equal.
QString Short_Date_Text(QDate date);

// A number of 0 to 99 as two digits: 7 gives "07".
QString Two_Digits(int n);

// The status bar's time: the locale's morning or afternoon designator, a blank and the time on the
// 12-hour clock as hh:mm ("午前 12:30" for 00:30).
QString Time_Text(QTime time, const QLocale &locale);
