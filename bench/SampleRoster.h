// The roster the start-up benchmark shows: every slot but the last of each group filled, as a
// long-used installation has. Qt only, so that the baseline windows show the same texts.
#pragma once

#include <QString>

namespace SampleRoster {
inline constexpr int Slots = 30;

inline QString groupName(int g)
{
    switch (g) {
    case 0:
        return QStringLiteral(" 経理部 ");
    case 1:
        return QStringLiteral(" 開発 Lab ");
    default:
        return QStringLiteral(" サーバー室 ");
    }
}

inline bool filled(int i)
{
    return i % 10 != 9;
}

inline bool ticked(int i)
{
    return filled(i) && i % 3 != 2;
}

inline QString name(int i)
{
    return filled(i) ? QStringLiteral("PC-%1").arg(i + 1, 2, 10, QLatin1Char('0')) : QString();
}

// Octet j (0 to 5) of slot i, two upper-case hexadecimal digits.
inline QString octet(int i, int j)
{
    if (!filled(i))
        return QString();
    const int value = j == 0 ? 0 : (j * 37 + i * 11) % 256;
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}
} // namespace SampleRoster
