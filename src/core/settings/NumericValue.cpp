/*
 * Turns text into numbers in two ways. The lenient one scans a leading decimal number by hand into
 * a double, then rounds and clamps it to 16 bits, so there is a result whatever the text holds.
 * The strict one leaves the parsing to Qt and returns nothing unless the whole text is an integer
 * in range.
 */
#include "settings/NumericValue.h"

#include <cmath>
#include <limits>

static bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

double Numeric_Value(const QString &text)
{
    // Blanks count nowhere, also between digits, so the text is read with them left out.
    QString compact;
    compact.reserve(text.size());
    for (QChar c : text) {
        if (!isBlank(c))
            compact.append(c);
    }
    qsizetype pos = 0;
    bool negative = false;
    if (pos < compact.size() &&
        (compact[pos] == QLatin1Char('-') || compact[pos] == QLatin1Char('+'))) {
        negative = compact[pos] == QLatin1Char('-');
        ++pos;
    }
    double value = 0;
    bool any = false;
    while (pos < compact.size() && compact[pos] >= QLatin1Char('0') &&
           compact[pos] <= QLatin1Char('9')) {
        value = value * 10 + (compact[pos].unicode() - u'0');
        any = true;
        ++pos;
    }
    if (pos < compact.size() && compact[pos] == QLatin1Char('.')) {
        ++pos;
        // The weight of the next digit, a tenth of the one before: "1.25" adds 2 * 0.1, then 5 *
        // 0.01.
        double scale = 0.1;
        while (pos < compact.size() && compact[pos] >= QLatin1Char('0') &&
               compact[pos] <= QLatin1Char('9')) {
            value += (compact[pos].unicode() - u'0') * scale;
            scale /= 10;
            any = true;
            ++pos;
        }
    }
    // A very long run of digits overflows to infinity, which becomes the largest finite double
    // with the sign kept. Without a digit, as in "-" or ".", the result is 0.
    if (!any || !std::isfinite(value))
        return any ? (negative ? -std::numeric_limits<double>::max()
                               : std::numeric_limits<double>::max())
                   : 0;
    return negative ? -value : value;
}

qint16 Round_Int16(double value)
{
    const double rounded = std::nearbyint(value); // the default rounding mode: halves to even
    // Compared before the cast, because converting a double outside the target's range is
    // undefined: 40000 returns 32767 here.
    if (rounded <= std::numeric_limits<qint16>::min())
        return std::numeric_limits<qint16>::min();
    if (rounded >= std::numeric_limits<qint16>::max())
        return std::numeric_limits<qint16>::max();
    return static_cast<qint16>(rounded);
}

qint16 Numeric_Int16(const QString &text)
{
    return Round_Int16(Numeric_Value(text));
}

std::optional<qint16> Strict_Int16(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    // toInt tolerates blanks around the digits, so the comparison with the trimmed text is what
    // rejects " 5".
    if (!ok || text.trimmed() != text || value < std::numeric_limits<qint16>::min() ||
        value > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return static_cast<qint16>(value);
}
