/*
 * Turns stored texts into indexes the dialog's options and tabs can take, and strips the outer
 * blanks from group names.
 */
#include "settings_dialog/StoredChoices.h"

#include "settings/NumericValue.h"

namespace {
// With count 3, "2" gives 2, while "3" and "-1" give the fallback.
qint16 withinChoices(const QString &text, qint16 count, qint16 fallback)
{
    const qint16 n = Numeric_Int16(text);
    return (n >= 0 && n < count) ? n : fallback;
}
} // namespace

qint16 Stored_Copy_Mode(const QString &text)
{
    return withinChoices(text, 3, 0);
}

qint16 Stored_Delete_Mode(const QString &text)
{
    return withinChoices(text, 3, 1);
}

int Stored_Tab_Index(const QString &text)
{
    return withinChoices(text, 2, 0);
}

QString Trim_Blanks(const QString &text)
{
    // For a text of blanks alone first meets last, and the result is empty.
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}
