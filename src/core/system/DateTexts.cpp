/*
 * Formats dates and times as fixed-width text, with the clock's hour and minute padded by
 * Two_Digits.
 */
#include "system/DateTexts.h"

QString Short_Date_Text(QDate date)
{
    return date.toString(QStringLiteral("yyyy/MM/dd"));
}

QString Two_Digits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString Time_Text(QTime time, const QLocale &locale)
{
    const QString designator = time.hour() < 12 ? locale.amText() : locale.pmText();
    int hour12 = time.hour() % 12;
    // Hours 0 and 12 both leave 0 here, which a 12-hour clock shows as 12.
    if (hour12 == 0)
        hour12 = 12;
    return designator + QLatin1Char(' ') + Two_Digits(hour12) + QLatin1Char(':') +
           Two_Digits(time.minute());
}
