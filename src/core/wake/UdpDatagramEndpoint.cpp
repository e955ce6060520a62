#include "wake/UdpDatagramEndpoint.h"

#include "wake/BroadcastInterfaces.h"
#include "wake/WakeErrors.h"

#include <cerrno>
#include <cstring>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// What a send that the system refused means to the user. errno is the one the send left.
int sendFailureNumber(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return WakeError::SendRefused;
    case ENETUNREACH:
    case EHOSTUNREACH:
        return WakeError::NoRoute;
    case ENETDOWN:
    case ENODEV:
    case ENXIO:
        return WakeError::NetworkDown;
    default:
        return WakeError::SendFailed;
    }
}

// One datagram through the socket, retried when a signal came in between.
int finishSend(int socket, const msghdr &message, qsizetype size)
{
    ssize_t sent = 0;
    do {
        sent = ::sendmsg(socket, &message, MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    if (sent < 0)
        return sendFailureNumber(errno);
    if (sent != size)
        return WakeError::PartialSend;
    return WakeError::None;
}

// A send waits at most this long for room in the socket's buffer (a slow or stalled interface),
// then fails: the window is not frozen for good, and a busy moment is no error.
constexpr timeval SendTimeout{1, 0};
} // namespace

UdpDatagramEndpoint::UdpDatagramEndpoint()
{
    open();
}

UdpDatagramEndpoint::~UdpDatagramEndpoint()
{
    if (m_socket >= 0)
        ::close(m_socket);
    if (m_socket6 >= 0)
        ::close(m_socket6);
}

bool UdpDatagramEndpoint::open()
{
    if (m_socket >= 0)
        return true;
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_in any{};
    any.sin_family = AF_INET;
    any.sin_addr.s_addr = htonl(INADDR_ANY);
    any.sin_port = 0;
    const int on = 1;
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&any), sizeof any) != 0 ||
        ::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0) {
        ::close(fd);
        return false;
    }
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &SendTimeout, sizeof SendTimeout);
    m_socket = fd;
    return true;
}

bool UdpDatagramEndpoint::openIpv6()
{
    if (m_socket6 >= 0)
        return true;
    const int fd = ::socket(AF_INET6, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_in6 any{};
    any.sin6_family = AF_INET6;
    any.sin6_addr = in6addr_any;
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&any), sizeof any) != 0) {
        ::close(fd);
        return false;
    }
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &SendTimeout, sizeof SendTimeout);
    m_socket6 = fd;
    return true;
}

int UdpDatagramEndpoint::ListInterfaces(QList<BroadcastInterface> &interfaces)
{
    interfaces.clear();
    ifaddrs *list = nullptr;
    if (::getifaddrs(&list) != 0)
        return WakeError::InterfacesUnreadable;
    interfaces = Broadcast_Interfaces(list);
    ::freeifaddrs(list);
    return WakeError::None;
}

int UdpDatagramEndpoint::SetRemoteHost(const QString &host)
{
    // Dotted IPv4 only. Characters beyond Latin-1 become '?', which is no address either; a NUL
    // would end the text early for inet_pton.
    const QByteArray text = host.toLatin1();
    m_hostSet = false;
    m_ipv6 = false;
    if (text.contains('\0'))
        return WakeError::BadRemoteHost;
    in_addr address{};
    if (::inet_pton(AF_INET, text.constData(), &address) != 1)
        return setIpv6Host(host);
    m_host = address.s_addr;
    m_hostSet = true;
    return WakeError::None;
}

int UdpDatagramEndpoint::setIpv6Host(const QString &host)
{
    const qsizetype percent = host.indexOf(QLatin1Char('%'));
    const QByteArray address = host.left(percent < 0 ? host.size() : percent).toLatin1();
    if (::inet_pton(AF_INET6, address.constData(), &m_host6) != 1)
        return WakeError::BadRemoteHost;
    m_scope = 0;
    if (percent >= 0) {
        const QByteArray name = host.mid(percent + 1).toLocal8Bit();
        if (name.isEmpty())
            return WakeError::BadRemoteHost;
        m_scope = interfaceIndex(name);
        if (m_scope == 0)
            return WakeError::NetworkDown; // no such interface (any more)
    }
    // These lead nowhere without the link they are on.
    if (m_scope == 0 && (IN6_IS_ADDR_MULTICAST(&m_host6) || IN6_IS_ADDR_LINKLOCAL(&m_host6)))
        return WakeError::BadRemoteHost;
    m_ipv6 = true;
    m_hostSet = true;
    return WakeError::None;
}

unsigned UdpDatagramEndpoint::interfaceIndex(const QByteArray &name)
{
    // Asked through the IPv6 socket the datagram leaves by: in its network namespace, the one
    // that counts, and without the socket of its own that if_nametoindex opens and closes for
    // the one question. Without that socket the send fails anyway; if_nametoindex still tells
    // whether the interface is there.
    if (name.size() >= IFNAMSIZ)
        return 0; // no interface has such a name (if_nametoindex says so too)
    if (!openIpv6())
        return ::if_nametoindex(name.constData());
    ifreq request{};
    std::memcpy(request.ifr_name, name.constData(), size_t(name.size()));
    if (::ioctl(m_socket6, SIOCGIFINDEX, &request) != 0)
        return 0;
    return unsigned(request.ifr_ifindex);
}

int UdpDatagramEndpoint::SetRemotePort(const QString &port)
{
    bool ok = false;
    const uint value = port.toUInt(&ok, 10);
    if (!ok || value == 0 || value > 65535 || port.trimmed() != port) {
        m_port = 0;
        return WakeError::BadRemotePort;
    }
    m_port = static_cast<quint16>(value);
    return WakeError::None;
}

int UdpDatagramEndpoint::SendData(const QByteArray &datagram, const BroadcastInterface &via)
{
    if (!m_hostSet)
        return WakeError::BadRemoteHost;
    if (m_port == 0)
        return WakeError::BadRemotePort;
    // A socket that could not be made at creation gets one more chance now.
    if (!(m_ipv6 ? openIpv6() : open()))
        return WakeError::SocketUnavailable;

    iovec bytes{const_cast<char *>(datagram.constData()), static_cast<size_t>(datagram.size())};
    if (m_ipv6) {
        sockaddr_in6 to6{};
        to6.sin6_family = AF_INET6;
        to6.sin6_port = htons(m_port);
        to6.sin6_addr = m_host6;
        to6.sin6_scope_id = m_scope;
        msghdr message{};
        message.msg_name = &to6;
        message.msg_namelen = sizeof to6;
        message.msg_iov = &bytes;
        message.msg_iovlen = 1;
        return finishSend(m_socket6, message, datagram.size());
    }

    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(m_port);
    to.sin_addr.s_addr = m_host;
    msghdr message{};
    message.msg_name = &to;
    message.msg_namelen = sizeof to;
    message.msg_iov = &bytes;
    message.msg_iovlen = 1;

    // The interface and the source address ride with the datagram. An interface that has gone
    // (or lost that address) since it was listed makes the send fail rather than go elsewhere.
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(in_pktinfo))] = {};
    if (via.index != 0) {
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        cmsghdr *header = CMSG_FIRSTHDR(&message);
        header->cmsg_level = IPPROTO_IP;
        header->cmsg_type = IP_PKTINFO;
        header->cmsg_len = CMSG_LEN(sizeof(in_pktinfo));
        in_pktinfo info{};
        info.ipi_ifindex = static_cast<int>(via.index);
        info.ipi_spec_dst.s_addr = htonl(via.address);
        std::memcpy(CMSG_DATA(header), &info, sizeof info);
    }
    return finishSend(m_socket, message, datagram.size());
}
