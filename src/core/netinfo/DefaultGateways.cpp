/*
 * Goes through the routing table line by line and keeps, for each interface, the gateway of its
 * best default route. Two tables with the same keys are filled together, one with the answer and
 * one with the metric to beat. A line that cannot be read is skipped and does not affect the
 * others.
 */
#include "netinfo/DefaultGateways.h"

#include <QList>

namespace {
constexpr quint32 RouteUp = 0x0001;      // RTF_UP
constexpr quint32 RouteGateway = 0x0002; // RTF_GATEWAY
} // namespace

// For example "0101A8C0" has C0 as its lowest byte, then A8, 01 and 01, which gives 192.168.1.1.
QString Route_Table_Address(const QByteArray &hex, bool *ok)
{
    bool parsed = hex.size() == 8;
    const quint32 value = parsed ? hex.toUInt(&parsed, 16) : 0;
    if (ok)
        *ok = parsed;
    if (!parsed)
        return {};
    // The kernel prints the address as a 32-bit number in host order; on the little-endian
    // machines we run on the lowest byte is the first octet.
    return QStringLiteral("%1.%2.%3.%4")
        .arg(value & 0xFF)
        .arg((value >> 8) & 0xFF)
        .arg((value >> 16) & 0xFF)
        .arg((value >> 24) & 0xFF);
}

QHash<QString, QString> Read_Default_Gateways(const QByteArray &routeTable)
{
    QHash<QString, QString> gateways;
    QHash<QString, quint32> metrics;
    const QList<QByteArray> lines = routeTable.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) { // line 0 holds the column names
        const QList<QByteArray> columns = lines[i].simplified().split(' ');
        // The mask in column 7 is the last one read; this also drops the empty piece after the
        // final line break.
        if (columns.size() < 8)
            continue;
        const QString name = QString::fromLocal8Bit(columns[0]);
        bool okFlags = false, okMetric = false;
        const quint32 flags = columns[3].toUInt(&okFlags, 16);
        const quint32 metric = columns[6].toUInt(&okMetric, 10);
        // Destination and mask must both be zero, since a zero destination with a longer mask
        // covers only part of the addresses.
        if (!okFlags || !okMetric || columns[1] != "00000000" || columns[7] != "00000000")
            continue;
        if ((flags & (RouteUp | RouteGateway)) != (RouteUp | RouteGateway))
            continue;
        bool okGateway = false;
        const QString gateway = Route_Table_Address(columns[2], &okGateway);
        if (!okGateway)
            continue;
        // At equal metrics the earlier line stays.
        if (!metrics.contains(name) || metric < metrics.value(name)) {
            metrics.insert(name, metric);
            gateways.insert(name, gateway);
        }
    }
    return gateways;
}
