/*
 * Reads datagrams with recvmsg, because the kernel hands over the destination address only as
 * control data beside the bytes. The constructor keeps a failure in m_error instead of throwing,
 * and receiveAll() then returns an empty list. Datagrams wait in the socket's buffer between
 * calls, so receiveAll() also returns what came before it was called.
 */
#include "support/WakeListener.h"

#include <cerrno>
#include <cstring>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
QString dotted(in_addr address)
{
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &address, text, sizeof text);
    return QString::fromLatin1(text);
}

QString systemError(const char *what)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(what),
                                        QString::fromLocal8Bit(std::strerror(errno)));
}
} // namespace

WakeListener::WakeListener()
{
    // Non-blocking, so that the inner loop of receiveAll() ends when the buffer is empty; the
    // waiting is done by poll alone.
    m_socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (m_socket < 0) {
        m_error = systemError("socket");
        return;
    }
    const int on = 1;
    sockaddr_in any{};
    any.sin_family = AF_INET;
    any.sin_port = htons(9001);
    any.sin_addr.s_addr = htonl(INADDR_ANY);
    // Both options are set before the bind: SO_REUSEADDR affects the bind itself, and IP_PKTINFO
    // must be on before the first datagram can arrive.
    if (::setsockopt(m_socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0 ||
        ::setsockopt(m_socket, IPPROTO_IP, IP_PKTINFO, &on, sizeof on) != 0)
        m_error = systemError("setsockopt");
    else if (::bind(m_socket, reinterpret_cast<const sockaddr *>(&any), sizeof any) != 0)
        m_error = systemError("bind to port 9001");
}

WakeListener::~WakeListener()
{
    if (m_socket >= 0)
        ::close(m_socket);
}

QList<WakeListener::Received> WakeListener::receiveAll(int quietMs)
{
    QList<Received> received;
    if (!m_error.isEmpty())
        return received;
    pollfd ready{m_socket, POLLIN, 0};
    // The quiet time starts again after each batch: with 300 ms, datagrams coming 200 ms apart are
    // all collected by one call.
    while (::poll(&ready, 1, quietMs) > 0) {
        for (;;) {
            char bytes[2048];
            sockaddr_in from{};
            iovec data{bytes, sizeof bytes};
            alignas(cmsghdr) char control[CMSG_SPACE(sizeof(in_pktinfo))] = {};
            msghdr message{};
            message.msg_name = &from;
            message.msg_namelen = sizeof from;
            message.msg_iov = &data;
            message.msg_iovlen = 1;
            message.msg_control = control;
            message.msg_controllen = sizeof control;
            const ssize_t size = ::recvmsg(m_socket, &message, 0);
            if (size < 0)
                break; // drained (EAGAIN) for now
            Received r;
            r.bytes = QByteArray(bytes, static_cast<qsizetype>(size));
            r.source = dotted(from.sin_addr);
            r.sourcePort = ntohs(from.sin_port);
            for (cmsghdr *c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c)) {
                if (c->cmsg_level == IPPROTO_IP && c->cmsg_type == IP_PKTINFO) {
                    in_pktinfo info{};
                    // Copied out, as the control data need not be aligned for an in_pktinfo.
                    std::memcpy(&info, CMSG_DATA(c), sizeof info);
                    r.destination = dotted(info.ipi_addr);
                }
            }
            received.append(r);
        }
    }
    return received;
}
