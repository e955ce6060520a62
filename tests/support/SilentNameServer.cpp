#include "support/SilentNameServer.h"

#include <cerrno>
#include <cstring>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int bound(int type, QString &error)
{
    const int fd = ::socket(AF_INET, type | SOCK_CLOEXEC, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(53);
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr *>(&at), sizeof at) != 0 ||
        (type == SOCK_STREAM && ::listen(fd, 64) != 0)) {
        // errno is read before close can change it.
        error = QStringLiteral("cannot hold port 53 of 127.0.0.1: %1")
                    .arg(QString::fromLocal8Bit(std::strerror(errno)));
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    return fd;
}
} // namespace

SilentNameServer::SilentNameServer()
{
    m_udp = bound(SOCK_DGRAM, m_error);
    // TCP is tried only after UDP succeeded, so m_error keeps the first reason.
    if (m_error.isEmpty())
        m_tcp = bound(SOCK_STREAM, m_error);
}

SilentNameServer::~SilentNameServer()
{
    for (int fd : {m_udp, m_tcp}) {
        if (fd >= 0)
            ::close(fd);
    }
}
