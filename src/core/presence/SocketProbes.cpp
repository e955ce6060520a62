#include "presence/SocketProbes.h"

#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <vector>

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
sockaddr_in socketAddress(Ipv4 address, quint16 port)
{
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(address);
    return to;
}

// One empty datagram: nothing listens on the discard port, but the kernel has to find the
// address's MAC before it can send it, and the neighbour table then says whether somebody has it.
void sendNudge(Ipv4 address)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return;
    const sockaddr_in to = socketAddress(address, NetworkProbes::NudgePort);
    ::sendto(fd, "", 0, 0, reinterpret_cast<const sockaddr *>(&to), sizeof to);
    ::close(fd);
}

// The probes of one address, from the first send to the answer; it deletes itself after it.
class ProbeRun final : public QObject
{
public:
    enum class Place
    {
        OnLink,
        Routed // the TCP connects alone
    };

    ProbeRun(Ipv4 address, int limitMs, Place place, QObject *receiver, NetworkProbes::Done done)
        : QObject(receiver), m_done(std::move(done))
    {
        if (place == Place::OnLink)
            sendNudge(address);
        for (quint16 port : NetworkProbes::ServicePorts)
            connectTo(address, port);
        if (place == Place::OnLink)
            echo(address);
        m_limit.setSingleShot(true);
        connect(&m_limit, &QTimer::timeout, this, [this] { finish({}); });
        m_limit.start(limitMs);
    }
    ~ProbeRun() override { closeAll(); }

private:
    struct Watched
    {
        int fd;
        QSocketNotifier *notifier;
    };

    void connectTo(Ipv4 address, quint16 port)
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return;
        const sockaddr_in to = socketAddress(address, port);
        if (::connect(fd, reinterpret_cast<const sockaddr *>(&to), sizeof to) == 0) {
            ::close(fd);
            finishLater(Evidence::Tcp(Evidence::Kind::TcpConnected, port));
            return;
        }
        if (errno != EINPROGRESS) {
            ::close(fd); // no route, no socket left: this port says nothing
            return;
        }
        auto *notifier = new QSocketNotifier(fd, QSocketNotifier::Write, this);
        m_sockets.push_back({fd, notifier});
        connect(notifier, &QSocketNotifier::activated, this, [this, fd, notifier, port] {
            notifier->setEnabled(false);
            int error = 0;
            socklen_t size = sizeof error;
            ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size);
            // Accepted, or refused by the host itself: either way its system is running.
            if (error == 0)
                finish({true, Evidence::Tcp(Evidence::Kind::TcpConnected, port)});
            else if (error == ECONNREFUSED)
                finish({true, Evidence::Tcp(Evidence::Kind::TcpRefused, port)});
        });
    }

    // Only where the system lets this user open an ICMP socket (net.ipv4.ping_group_range);
    // elsewhere the TCP probes and the neighbour table have to do.
    void echo(Ipv4 address)
    {
        const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
        if (fd < 0)
            return;
        const sockaddr_in to = socketAddress(address, 0);
        icmphdr request{};
        request.type = ICMP_ECHO;
        request.un.echo.sequence = htons(1); // the kernel sets the identifier and the checksum
        if (::connect(fd, reinterpret_cast<const sockaddr *>(&to), sizeof to) != 0 ||
            ::send(fd, &request, sizeof request, 0) < 0) {
            ::close(fd);
            return;
        }
        auto *notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        m_sockets.push_back({fd, notifier});
        connect(notifier, &QSocketNotifier::activated, this, [this, fd, notifier] {
            icmphdr reply{};
            const ssize_t size = ::recv(fd, &reply, sizeof reply, 0);
            if (size >= static_cast<ssize_t>(sizeof reply) && reply.type == ICMP_ECHOREPLY)
                finish({true, Evidence::Of(Evidence::Kind::IcmpEcho)});
            else if (size < 0 && errno != EAGAIN)
                notifier->setEnabled(false); // an error (unreachable): not an answer
        });
    }

    void finishLater(const Evidence &evidence)
    {
        QTimer::singleShot(0, this, [this, evidence] { finish({true, evidence}); });
    }

    void finish(const ProbeAnswer &answer)
    {
        if (m_finished)
            return;
        m_finished = true;
        m_limit.stop();
        closeAll();
        const NetworkProbes::Done done = std::move(m_done);
        deleteLater();
        done(answer);
    }

    void closeAll()
    {
        // A notifier may be the one whose signal runs now: it is only switched off here (before
        // its descriptor goes) and ends with this run.
        for (const Watched &w : m_sockets) {
            w.notifier->setEnabled(false);
            ::close(w.fd);
        }
        m_sockets.clear();
    }

    NetworkProbes::Done m_done;
    QTimer m_limit;
    std::vector<Watched> m_sockets;
    bool m_finished = false;
};
} // namespace

void SocketProbes::probe(Ipv4 address, int limitMs, QObject *receiver, Done done)
{
    new ProbeRun(address, limitMs, ProbeRun::Place::OnLink, receiver, std::move(done));
}

void SocketProbes::probeRouted(Ipv4 address, int limitMs, QObject *receiver, Done done)
{
    new ProbeRun(address, limitMs, ProbeRun::Place::Routed, receiver, std::move(done));
}

void SocketProbes::nudge(Ipv4 address)
{
    sendNudge(address);
}
