#include "presence/NetlinkNeighbourTable.h"

#include <cstring>
#include <functional>

#include <linux/neighbour.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// The kernel reports ages in clock ticks of USER_HZ, which is 100 on Linux.
constexpr qint64 MsPerTick = 10;

// Sends one dump request and hands every answer message to each until the dump is done.
// False when the socket could not be used.
bool dump(int type, unsigned char family, const std::function<void(const nlmsghdr *)> &each)
{
    const int fd = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE);
    if (fd < 0)
        return false;
    // The request is a netlink header directly followed by the family, and is zeroed so that unset
    // fields go out as 0.
    struct
    {
        nlmsghdr header;
        rtgenmsg message;
    } request{};
    request.header.nlmsg_len = sizeof request;
    request.header.nlmsg_type = static_cast<__u16>(type);
    request.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    request.header.nlmsg_seq = 1;
    request.message.rtgen_family = family;
    // nl_pid stays 0, which addresses the kernel itself.
    sockaddr_nl kernel{};
    kernel.nl_family = AF_NETLINK;
    if (::sendto(fd, &request, sizeof request, 0, reinterpret_cast<sockaddr *>(&kernel),
                 sizeof kernel) < 0) {
        ::close(fd);
        return false;
    }
    // One datagram holds several messages, which are read in place through nlmsghdr pointers,
    // hence the alignment.
    alignas(nlmsghdr) char buffer[32768];
    bool done = false;
    bool ok = true;
    // A dump usually spans several datagrams, so receiving goes on until the closing message and
    // not just until one buffer is used up.
    while (!done) {
        const ssize_t size = ::recv(fd, buffer, sizeof buffer, 0);
        if (size <= 0) {
            ok = false;
            break;
        }
        auto left = static_cast<unsigned>(size);
        for (auto *h = reinterpret_cast<nlmsghdr *>(buffer); NLMSG_OK(h, left);
             h = NLMSG_NEXT(h, left)) {
            // Both types end the dump and neither reaches the callback. Only NLMSG_DONE counts as
            // success.
            if (h->nlmsg_type == NLMSG_DONE || h->nlmsg_type == NLMSG_ERROR) {
                done = true;
                ok = h->nlmsg_type == NLMSG_DONE;
                break;
            }
            each(h);
        }
    }
    ::close(fd);
    return ok;
}

// Up and running, and not a point-to-point link (whose far end is no subnet of ours).
bool isConnected(unsigned ifindex)
{
    char name[IF_NAMESIZE] = {};
    if (!::if_indextoname(ifindex, name))
        return false;
    // The socket carries no traffic; the ioctl just needs one to ask through.
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    ifreq request{};
    std::memcpy(request.ifr_name, name, sizeof request.ifr_name); // both IF_NAMESIZE
    const bool read = ::ioctl(fd, SIOCGIFFLAGS, &request) == 0;
    ::close(fd);
    // If the ioctl failed, these flags mean nothing, which is why read is tested first below.
    const int flags = request.ifr_flags;
    return read && (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK) &&
           !(flags & IFF_POINTOPOINT);
}

NeighbourEntry::State stateOf(__u16 state)
{
    using S = NeighbourEntry::State;
    if (state & NUD_REACHABLE)
        return S::Reachable;
    if (state & NUD_STALE)
        return S::Stale;
    if (state & NUD_DELAY)
        return S::Delay;
    if (state & NUD_PROBE)
        return S::Probe;
    if (state & NUD_INCOMPLETE)
        return S::Incomplete;
    if (state & NUD_FAILED)
        return S::Failed;
    if (state & NUD_PERMANENT)
        return S::Permanent;
    if (state & NUD_NOARP)
        return S::NoArp;
    return S::Other;
}
} // namespace

QList<NeighbourEntry> NetlinkNeighbourTable::neighbours()
{
    QList<NeighbourEntry> entries;
    dump(RTM_GETNEIGH, AF_INET, [&entries](const nlmsghdr *h) {
        if (h->nlmsg_type != RTM_NEWNEIGH)
            return;
        // The message is an ndmsg followed by attributes, each of which carries its own type and
        // length.
        const auto *nd = static_cast<const ndmsg *>(NLMSG_DATA(h));
        if (nd->ndm_family != AF_INET)
            return;
        NeighbourEntry entry;
        entry.ifindex = nd->ndm_ifindex;
        entry.state = stateOf(nd->ndm_state);
        bool hasAddress = false;
        // RTA_NEXT lowers this count by each attribute's padded size, and RTA_OK ends the walk
        // when no whole attribute is left.
        int length = static_cast<int>(RTM_PAYLOAD(h));
        for (auto *a = reinterpret_cast<const rtattr *>(reinterpret_cast<const char *>(nd) +
                                                        NLMSG_ALIGN(sizeof(ndmsg)));
             RTA_OK(a, length); a = RTA_NEXT(a, length)) {
            // The size is checked before the copy, so an attribute of another length is passed
            // over and not read beyond its end.
            if (a->rta_type == NDA_DST && RTA_PAYLOAD(a) == 4) {
                in_addr address{};
                std::memcpy(&address, RTA_DATA(a), 4);
                entry.address = ntohl(address.s_addr);
                hasAddress = true;
            } else if (a->rta_type == NDA_LLADDR && RTA_PAYLOAD(a) == 6) {
                // Entries still being resolved carry no link-layer address, and their mac keeps
                // its default.
                MacAddress mac{};
                std::memcpy(mac.data(), RTA_DATA(a), 6);
                entry.mac = mac;
            } else if (a->rta_type == NDA_CACHEINFO && RTA_PAYLOAD(a) >= sizeof(nda_cacheinfo)) {
                nda_cacheinfo info{};
                std::memcpy(&info, RTA_DATA(a), sizeof info);
                // The value is an age and not a point in time: 250 ticks are 2500 ms ago.
                entry.confirmedAgoMs = static_cast<qint64>(info.ndm_confirmed) * MsPerTick;
            }
        }
        // Without a destination address the entry could not be matched to any computer, so it is
        // dropped.
        if (hasAddress)
            entries.append(entry);
    });
    return entries;
}

QList<OnLinkSubnet> NetlinkNeighbourTable::subnets()
{
    QList<OnLinkSubnet> found;
    dump(RTM_GETADDR, AF_INET, [&found](const nlmsghdr *h) {
        if (h->nlmsg_type != RTM_NEWADDR)
            return;
        const auto *ifa = static_cast<const ifaddrmsg *>(NLMSG_DATA(h));
        if (ifa->ifa_family != AF_INET || ifa->ifa_scope == RT_SCOPE_HOST)
            return; // loopback's addresses
        OnLinkSubnet subnet;
        // The prefix is a bit count, so 24 stands for the mask 255.255.255.0.
        subnet.prefix = ifa->ifa_prefixlen;
        subnet.ifindex = static_cast<int>(ifa->ifa_index);
        bool hasLocal = false;
        int length = static_cast<int>(IFA_PAYLOAD(h));
        for (auto *a = reinterpret_cast<const rtattr *>(reinterpret_cast<const char *>(ifa) +
                                                        NLMSG_ALIGN(sizeof(ifaddrmsg)));
             RTA_OK(a, length); a = RTA_NEXT(a, length)) {
            // IFA_LOCAL is the interface's own address; IFA_ADDRESS the peer on a
            // point-to-point link, which is no subnet of ours.
            if (a->rta_type == IFA_LOCAL && RTA_PAYLOAD(a) == 4) {
                in_addr address{};
                std::memcpy(&address, RTA_DATA(a), 4);
                // This is the interface's full address in host byte order, with its host bits not
                // masked off. An interface with two addresses gives two entries with the same
                // ifindex.
                subnet.local = ntohl(address.s_addr);
                hasLocal = true;
            }
        }
        // Only interfaces that are up: a network the computer is not connected to has nobody.
        if (hasLocal && isConnected(ifa->ifa_index))
            found.append(subnet);
    });
    return found;
}
