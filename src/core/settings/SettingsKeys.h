// Key names of the store. Indexed keys carry their indexes in parentheses: OptTimer(0),
// OptMAC_Add(3,17) (octet index first, slot index second).
#pragma once

#include <QString>

namespace Key {
QString indexed(QStringView base, int index);
QString indexed(QStringView base, int first, int second);

inline QString OptTimer(int g)
{
    return indexed(u"OptTimer", g);
}
inline QString OptGroupName(int g)
{
    return indexed(u"OptGroupName", g);
}
inline QString OptCompOn(int i)
{
    return indexed(u"OptCompOn", i);
}
inline QString OptCompName(int i)
{
    return indexed(u"OptCompName", i);
}
inline QString OptMAC_Add(int j, int i)
{
    return indexed(u"OptMAC_Add", j, i);
}
inline QString OptHiduke(int g)
{
    return indexed(u"OptHiduke", g);
}
inline QString OptTime(int k)
{
    return indexed(u"OptTime", k);
}
} // namespace Key
