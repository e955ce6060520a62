#include "wake/UdpDatagramEndpoint.h"

#include "wake/WakeErrors.h"

#include <cerrno>

#include <sys/socket.h>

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
        return WakeError::NetworkDown;
    default:
        return WakeError::SendFailed;
    }
}
} // namespace

UdpDatagramEndpoint::UdpDatagramEndpoint()
{
    open();
}

bool UdpDatagramEndpoint::open()
{
    if (m_ready)
        return true;
    if (m_socket.state() != QAbstractSocket::BoundState && !m_socket.bind(QHostAddress::AnyIPv4, 0))
        return false;
    // Qt permits broadcasting on its UDP sockets, but the wake-up depends on it, so say so here.
    const int on = 1;
    m_ready = ::setsockopt(static_cast<int>(m_socket.socketDescriptor()), SOL_SOCKET, SO_BROADCAST,
                           &on, sizeof on) == 0;
    return m_ready;
}

int UdpDatagramEndpoint::SetRemoteHost(const QString &host)
{
    QHostAddress address;
    if (!address.setAddress(host) || address.protocol() != QAbstractSocket::IPv4Protocol) {
        m_host.clear();
        return WakeError::BadRemoteHost;
    }
    m_host = address;
    return WakeError::None;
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

int UdpDatagramEndpoint::SendData(const QByteArray &datagram)
{
    if (m_host.isNull())
        return WakeError::BadRemoteHost;
    if (m_port == 0)
        return WakeError::BadRemotePort;
    // A socket that could not be bound at creation gets one more chance now.
    if (!open())
        return WakeError::SocketUnavailable;

    errno = 0;
    const qint64 sent = m_socket.writeDatagram(datagram, m_host, m_port);
    const int sendErrno = errno;
    if (sent < 0) {
        if (m_socket.error() == QAbstractSocket::DatagramTooLargeError)
            return WakeError::SendFailed;
        return sendFailureNumber(sendErrno);
    }
    if (sent != datagram.size())
        return WakeError::PartialSend;
    return WakeError::None;
}
