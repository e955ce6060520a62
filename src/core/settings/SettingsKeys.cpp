/*
 * Spells indexed key names by appending the indexes in parentheses, unchecked and without blanks:
 * 3 and 17 give "(3,17)".
 */
#include "settings/SettingsKeys.h"

namespace Key {
QString indexed(QStringView base, int index)
{
    return base.toString() + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

QString indexed(QStringView base, int first, int second)
{
    return base.toString() + QLatin1Char('(') + QString::number(first) + QLatin1Char(',') +
           QString::number(second) + QLatin1Char(')');
}
} // namespace Key
