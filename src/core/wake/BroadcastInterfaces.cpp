#include "wake/BroadcastInterfaces.h"

#include <QHash>

#include <algorithm>
#include <cstring>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <netinet/in.h>

namespace {
// Up means running too: a port without a cable, Wi-Fi not associated or a bridge without any
// port up reaches no computer, and a send there could only fail the command for nothing.
bool isBroadcastNetwork(unsigned flags)
{
    return (flags & IFF_UP) && (flags & IFF_RUNNING) && (flags & IFF_BROADCAST) &&
           !(flags & IFF_LOOPBACK) && !(flags & IFF_POINTOPOINT);
}

// An address entry is named by its label: the device's name, or "enp3s0:1" for one that
// ip addr add ... label gave a name of its own. The device is the part before the colon.
QString deviceName(const char *label)
{
    const char *colon = std::strchr(label, ':');
    return QString::fromLocal8Bit(label, colon ? colon - label : qsizetype(std::strlen(label)));
}
} // namespace

QList<BroadcastInterface> Broadcast_Interfaces(const ifaddrs *list)
{
    // The link entries (AF_PACKET) carry each device's index.
    QHash<QString, unsigned> indexes;
    for (const ifaddrs *entry = list; entry; entry = entry->ifa_next) {
        if (entry->ifa_addr && entry->ifa_addr->sa_family == AF_PACKET && entry->ifa_name) {
            const auto *link = reinterpret_cast<const sockaddr_ll *>(entry->ifa_addr);
            indexes.insert(QString::fromLocal8Bit(entry->ifa_name),
                           static_cast<unsigned>(link->sll_ifindex));
        }
    }

    QList<BroadcastInterface> found;
    for (const ifaddrs *entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET || !entry->ifa_name ||
            !isBroadcastNetwork(entry->ifa_flags))
            continue;
        BroadcastInterface way;
        way.name = deviceName(entry->ifa_name);
        way.index = indexes.value(way.name);
        if (way.index == 0) // no link entry for it: ask the system by name
            way.index = ::if_nametoindex(way.name.toLocal8Bit().constData());
        if (way.index == 0)
            continue; // gone already
        way.address =
            ntohl(reinterpret_cast<const sockaddr_in *>(entry->ifa_addr)->sin_addr.s_addr);
        found.append(way);
    }
    // Index order; of several addresses of one interface the first listed stays.
    std::stable_sort(
        found.begin(), found.end(),
        [](const BroadcastInterface &a, const BroadcastInterface &b) { return a.index < b.index; });
    found.erase(std::unique(found.begin(), found.end(),
                            [](const BroadcastInterface &a, const BroadcastInterface &b) {
                                return a.index == b.index;
                            }),
                found.end());
    return found;
}
