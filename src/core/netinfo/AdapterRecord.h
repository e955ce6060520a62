// One network adapter's configuration as the network information window shows it, and the list
// of them. The fields keep the names and meanings of the adapter table the window was designed
// around; the Linux source (LinuxAdapterSource) fills them from the kernel and the DHCP leases.
#pragma once

#include <QList>
#include <QString>

#include <array>

// One address entry: an IPv4 address in dotted decimal and, where it has one, its mask.
struct AdapterAddress
{
    QString IpAddress;
    QString IpMask;
};

struct AdapterRecord
{
    static constexpr int MaxAddressLength = 8;

    QString Description;                            // the adapter's name in the window's list
    quint32 AddressLength = 0;                      // bytes of Address that are shown (at most 8)
    std::array<quint8, MaxAddressLength> Address{}; // hardware (MAC) address
    quint32 DhcpEnabled = 0;            // non-zero when the address was assigned by DHCP
    AdapterAddress IpAddressList;       // first IPv4 address, "0.0.0.0" where none
    AdapterAddress GatewayList;         // first default gateway, "0.0.0.0" where none
    AdapterAddress DhcpServer;          // empty where unknown
    AdapterAddress PrimaryWinsServer;   // empty where unknown
    AdapterAddress SecondaryWinsServer; // empty where unknown
    qint32 LeaseObtained = 0;           // seconds after 1970/01/01 00:00:00 (UTC)
    qint32 LeaseExpires = 0;            // seconds after 1970/01/01 00:00:00 (UTC)
};

// The adapters in the system's order; entry n is entry n of the window's adapter list.
using AdapterList = QList<AdapterRecord>;
