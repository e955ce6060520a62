/*
 * Independent conversions without shared state, each of which bounds its input instead of failing
 * on it.
 */
#include "netinfo/AdapterTexts.h"

#include <QDateTime>
#include <QStringDecoder>
#include <QStringList>

#include <algorithm>

QString Format_MAC_Address(const std::array<quint8, 8> &address, quint32 addressLength)
{
    // Keeps the loop inside the array: a length of 12 still gives 8 octets.
    const quint32 shown = std::min<quint32>(addressLength, address.size());
    QStringList octets;
    for (quint32 i = 0; i < shown; ++i)
        octets.append(QStringLiteral("%1").arg(address[i], 2, 16, QLatin1Char('0')).toUpper());
    return octets.join(QLatin1Char('-'));
}

QString Ansi_Field_To_Text(const QByteArray &field)
{
    const qsizetype end = field.indexOf('\0');
    QStringDecoder decode(QStringDecoder::System);
    return decode(end < 0 ? field : field.left(end));
}

QString Format_Lease_Time(qint32 seconds)
{
    // Negative values count back from 1970: -1 gives 1969/12/31 23:59:59.
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC)
        .toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
}
