#include "netinfo/Ipv4Addresses.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>

static QString dottedDecimal(const sockaddr *address)
{
    if (!address || address->sa_family != AF_INET)
        return {};
    char text[INET_ADDRSTRLEN] = {};
    const auto *ipv4 = reinterpret_cast<const sockaddr_in *>(address);
    if (!inet_ntop(AF_INET, &ipv4->sin_addr, text, sizeof text))
        return {};
    return QString::fromLatin1(text);
}

Ipv4AddressTable Kernel_Ipv4_Addresses()
{
    Ipv4AddressTable table;
    ifaddrs *list = nullptr;
    if (getifaddrs(&list) != 0)
        return table;
    // getifaddrs lists each interface's addresses in the kernel's order, primary first.
    for (const ifaddrs *entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET || !entry->ifa_name)
            continue;
        // Secondary addresses may carry a label "eth0:1"; they belong to eth0 (interface
        // names cannot hold a colon).
        QString name = QString::fromLocal8Bit(entry->ifa_name);
        name.truncate(name.indexOf(QLatin1Char(':')) < 0 ? name.size()
                                                         : name.indexOf(QLatin1Char(':')));
        table[name].append(
            AdapterAddress{dottedDecimal(entry->ifa_addr), dottedDecimal(entry->ifa_netmask)});
    }
    freeifaddrs(list);
    return table;
}
