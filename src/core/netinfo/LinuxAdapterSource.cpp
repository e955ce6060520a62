/*
 * Builds one adapter record per network interface by walking the sysfs folder and joining other
 * sources to it. The address table, the default gateways and the lease finder are set up once
 * before the loop and then asked by interface name, while the udev entry is found by the ifindex
 * read from sysfs. An interface has to pass the ifindex, loopback and hardware address tests
 * before it gets a record. The records are put in order at the end, and nothing is kept between
 * two readings.
 */
#include "netinfo/LinuxAdapterSource.h"
#include "system/FileContents.h"

#include "netinfo/AdapterTexts.h"
#include "netinfo/DefaultGateways.h"
#include "netinfo/DhcpLeases.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <limits>

namespace {
constexpr int LoopbackType = 772;  // ARPHRD_LOOPBACK
constexpr uint LoopbackFlag = 0x8; // IFF_LOOPBACK
const QString NoAddress = QStringLiteral("0.0.0.0");

// The system counts lease times from 1970 in UTC, and the window shows the count as it is, with
// no conversion of its own. Handing on UTC would show every lease hours off the user's clock
// (nine in Japan), so the count handed on is that of the local wall-clock time.
qint32 localWallClock(qint32 utcSeconds)
{
    // The offset is the one in force at that moment, so summer time follows the lease's date, not
    // today's. In Japan it is 32400, which turns 1700000000 into 1700032400.
    const qint64 offset = QDateTime::fromSecsSinceEpoch(utcSeconds).offsetFromUtc();
    // The sum is made in 64 bits and then clamped: 2147483647 + 32400 does not fit the 32-bit
    // field and ends as 2147483647 rather than a negative time.
    return qint32(std::clamp<qint64>(utcSeconds + offset, std::numeric_limits<qint32>::min(),
                                     std::numeric_limits<qint32>::max()));
}

// A one-line attribute file of sysfs, without its line end.
QString attribute(const QDir &folder, const QString &name)
{
    return Ansi_Field_To_Text(File_Contents(folder.filePath(name))).trimmed();
}

// "E:KEY=value" lines of udev's database entry for the interface.
QString udevProperty(const QByteArray &entry, const QByteArray &key)
{
    // The '=' is part of the prefix, so a longer key that begins with the same text does not
    // match.
    const QByteArray prefix = "E:" + key + '=';
    for (const QByteArray &line : entry.split('\n')) {
        if (line.startsWith(prefix))
            return Ansi_Field_To_Text(line.mid(prefix.size())).trimmed();
    }
    return {};
}

QString description(const QString &name, const QByteArray &udevEntry)
{
    const QString model = udevProperty(udevEntry, "ID_MODEL_FROM_DATABASE");
    // A vendor without a model adds nothing: the description is then the bare interface name.
    if (model.isEmpty())
        return name;
    const QString vendor = udevProperty(udevEntry, "ID_VENDOR_FROM_DATABASE");
    return name + QStringLiteral(" - ") +
           (vendor.isEmpty() ? model : vendor + QLatin1Char(' ') + model);
}

// Pairs a record with its ifindex, which is needed for sorting and dropped when the records are
// handed on.
struct Interface
{
    int ifindex = 0;
    AdapterRecord record;
};
} // namespace

LinuxAdapterSource::LinuxAdapterSource(QString root, Ipv4AddressLookup addresses)
    : m_root(std::move(root)), m_addresses(std::move(addresses))
{}

AdapterReading LinuxAdapterSource::readAdapters()
{
    const QDir root(m_root);
    const QDir interfaces(root.filePath(QStringLiteral("sys/class/net")));
    if (!interfaces.exists() || !interfaces.isReadable())
        return {AdapterResult::NotSupported, {}};

    // An empty lookup counts as no addresses, because calling an empty std::function throws.
    const Ipv4AddressTable addresses = m_addresses ? m_addresses() : Ipv4AddressTable{};
    const QHash<QString, QString> gateways =
        Read_Default_Gateways(File_Contents(root.filePath(QStringLiteral("proc/net/route"))));
    const DhcpLeaseFiles leases(m_root);

    QList<Interface> found;
    for (const QString &name : interfaces.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QDir folder(interfaces.filePath(name));
        bool ok = false;
        const int ifindex = attribute(folder, QStringLiteral("ifindex")).toInt(&ok);
        if (!ok)
            continue;
        // Base 16 also accepts the 0x that sysfs writes before the flags.
        const uint flags = attribute(folder, QStringLiteral("flags")).toUInt(nullptr, 16);
        const int type = attribute(folder, QStringLiteral("type")).toInt();
        if (type == LoopbackType || (flags & LoopbackFlag))
            continue;
        const int length = attribute(folder, QStringLiteral("addr_len")).toInt();
        if (length <= 0)
            continue; // no hardware address: a tunnel, not a network card

        Interface entry;
        entry.ifindex = ifindex;
        AdapterRecord &record = entry.record;
        record.Description = description(
            name, File_Contents(root.filePath(QStringLiteral("run/udev/data/n%1").arg(ifindex))));
        const QStringList octets =
            attribute(folder, QStringLiteral("address")).split(QLatin1Char(':'));
        // The length is known to be positive here, so its conversion to unsigned cannot wrap.
        record.AddressLength = std::min<quint32>(length, AdapterRecord::MaxAddressLength);
        // Both bounds matter: the address text may hold fewer octets than addr_len says, and
        // octets past the clamped length are left out.
        for (quint32 i = 0; i < record.AddressLength && i < quint32(octets.size()); ++i)
            record.Address[i] = static_cast<quint8>(octets[i].toUInt(nullptr, 16));

        const QList<AdapterAddress> own = addresses.value(name);
        record.IpAddressList = own.isEmpty() ? AdapterAddress{NoAddress, NoAddress} : own.first();
        record.GatewayList.IpAddress = gateways.value(name, NoAddress);

        QStringList ownAddresses;
        for (const AdapterAddress &address : own)
            ownAddresses.append(address.IpAddress);
        // Without a matching lease the DHCP, WINS and lease time fields keep the record's
        // defaults.
        if (const auto lease = leases.leaseFor(name, ifindex, ownAddresses)) {
            record.DhcpEnabled = 1;
            record.DhcpServer.IpAddress = lease->server;
            // value() gives an empty string past the end, so a lease with one WINS server or none
            // needs no case of its own.
            record.PrimaryWinsServer.IpAddress = lease->wins.value(0);
            record.SecondaryWinsServer.IpAddress = lease->wins.value(1);
            record.LeaseObtained = localWallClock(lease->obtained);
            record.LeaseExpires = localWallClock(lease->expires);
        }
        found.append(entry);
    }
    if (found.isEmpty())
        return {AdapterResult::NoData, {}};

    // The folder listing is sorted by name, which puts eth10 before eth2.
    std::stable_sort(found.begin(), found.end(),
                     [](const Interface &a, const Interface &b) { return a.ifindex < b.ifindex; });
    AdapterReading reading;
    for (const Interface &entry : found)
        reading.records.append(entry.record);
    return reading;
}
