/*
 * Plays the sleeping computer with two sockets and one thread. The constructor loads the firewall,
 * binds both sockets in the far namespace and starts the thread, which polls UDP port 9001 for the
 * magic packet. Once that comes, the thread waits, adds the address, waits again, listens on the
 * TCP socket and removes the firewall. The stop flag is how the destructor ends the thread at any
 * of these stages.
 */
#include "support/Sleeper.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// The far end's firewall while the computer "boots": its card answers ARP, nothing else does.
QString wallRules()
{
    // UDP has to pass, or the magic packet would never reach the socket.
    return QStringLiteral("table inet kiroda_sleeper {\n"
                          "  chain input { type filter hook input priority 0; policy accept;\n"
                          "    meta l4proto { tcp, icmp } drop\n"
                          "  }\n"
                          "}\n");
}

// Sockets in the named namespace; the calling thread comes back to its own.
bool openIn(const QString &name, int &udp, int &tcp)
{
    // setns moves only the calling thread, so the way back is the thread's own namespace, not that
    // of the process.
    const int home = ::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
    const int far = ::open(QFile::encodeName(QStringLiteral("/run/netns/") + name).constData(),
                           O_RDONLY | O_CLOEXEC);
    bool ok = home >= 0 && far >= 0 && ::setns(far, CLONE_NEWNET) == 0;
    if (ok) {
        // A socket stays in the namespace it was created in, so both still serve the far end after
        // the thread has gone home.
        udp = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        tcp = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int on = 1;
        ::setsockopt(tcp, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in any{};
        any.sin_family = AF_INET;
        any.sin_port = htons(9001);
        ok = udp >= 0 && tcp >= 0 &&
             ::bind(udp, reinterpret_cast<sockaddr *>(&any), sizeof any) == 0;
        any.sin_port = htons(22);
        ok = ok && ::bind(tcp, reinterpret_cast<sockaddr *>(&any), sizeof any) == 0;
        // Going on in the far namespace would put all later work of this thread on the wrong
        // network, so the process ends here.
        if (::setns(home, CLONE_NEWNET) != 0)
            qFatal("cannot come back from the namespace %s", qPrintable(name));
    }
    if (home >= 0)
        ::close(home);
    if (far >= 0)
        ::close(far);
    return ok;
}
} // namespace

Sleeper::Sleeper(PrivateNetwork::Networks &networks, int n, const QString &mac, Timing timing)
    : m_networks(networks), m_n(n), m_timing(timing)
{
    for (const QString &octet : mac.split(QLatin1Char(':')))
        m_mac.append(static_cast<char>(octet.toUInt(nullptr, 16)));
    m_error = m_networks.nftInFar(n, wallRules());
    if (m_error.isEmpty() && !openIn(m_networks.farNamespace(n), m_udp, m_tcp))
        m_error = QStringLiteral("the sleeper cannot listen: %1")
                      .arg(QString::fromLocal8Bit(std::strerror(errno)));
    // Started last, when the MAC and the sockets it reads are set. After an error there is no
    // thread, and the destructor skips the join.
    if (m_error.isEmpty())
        m_thread = std::thread([this] { run(); });
}

Sleeper::~Sleeper()
{
    // The flag goes before the join, or the join could wait forever; the sockets are closed after
    // it, as the thread still uses them.
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_udp >= 0)
        ::close(m_udp);
    if (m_tcp >= 0)
        ::close(m_tcp);
}

void Sleeper::run()
{
    // Asleep: only a magic packet with our MAC counts.
    const QByteArray wanted = QByteArray(6, '\xff') + m_mac.repeated(16);
    while (!m_stop) {
        pollfd ready{m_udp, POLLIN, 0};
        // The 100 ms limit brings the loop back to m_stop even when nothing arrives.
        if (::poll(&ready, 1, 100) <= 0)
            continue;
        char packet[512];
        const ssize_t size = ::recv(m_udp, packet, sizeof packet, 0);
        // A six-octet MAC makes 6 + 16 * 6 = 102 bytes. The size is compared too, so a packet with
        // trailing bytes does not count.
        if (size == wanted.size() && QByteArray(packet, int(size)) == wanted)
            break;
    }
    if (m_stop)
        return;
    m_woken = true;
    // Waits in steps of 10 ms, so that a long delay does not hold up the destructor.
    const auto sleepMs = [this](int ms) {
        for (int waited = 0; waited < ms && !m_stop; waited += 10)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    };
    sleepMs(m_timing.addressDelayMs);
    if (m_stop)
        return;
    m_networks.ipInFar(m_n, QStringLiteral("addr add %1/24 dev %2")
                                .arg(PrivateNetwork::Networks::farAddress(m_n),
                                     PrivateNetwork::Networks::farDevice(m_n)));
    sleepMs(m_timing.serviceDelayMs);
    if (m_stop)
        return;
    ::listen(m_tcp, 8);
    // Removed only after listen(), so the first connection let through finds port 22 open instead
    // of being refused.
    m_networks.nftInFar(m_n, QStringLiteral("delete table inet kiroda_sleeper\n"));
}
