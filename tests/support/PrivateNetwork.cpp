/*
 * Moves the calling thread into a network namespace of its own and builds test networks there, by
 * running ip and nft as child processes that inherit the thread's namespace. Networks::enter() has
 * to come first, because the later steps create devices and rules wherever the thread is at that
 * moment. join() then makes a veth pair per network, with its other end in a named namespace where
 * a WakeListener may be placed, while addTunnel() makes a link whose packets are read here. Steps
 * report failure as text and empty means success; the Networks destructor removes what they made.
 */
#include "support/PrivateNetwork.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <linux/if_tun.h>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {
const QString TunnelDevice = PrivateNetwork::Networks::tunnelDevice();

QString systemError(const QString &what)
{
    // Reads errno, so it has to be called right after the system call that failed.
    return QStringLiteral("%1: %2").arg(what, QString::fromLocal8Bit(std::strerror(errno)));
}

// The identity of the calling thread's network namespace ("net:[4026531840]").
QString namespaceId()
{
    // The path goes through thread-self because unshare and setns move just the calling thread;
    // /proc/self would show the main thread's namespace.
    return QFileInfo(QStringLiteral("/proc/thread-self/ns/net")).symLinkTarget();
}

// Runs ip with the arguments; empty on success, else what went wrong.
QString ip(const QStringList &arguments, QByteArray *output = nullptr)
{
    QProcess process;
    process.start(QStringLiteral("ip"), arguments);
    // A program that cannot be started fails here too, as waitForFinished then returns false. One
    // still running after 10 seconds is killed when process goes out of scope.
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        return QStringLiteral("ip %1 failed: %2%3")
            .arg(arguments.join(QLatin1Char(' ')), process.errorString(),
                 QString::fromLocal8Bit(process.readAllStandardError()));
    }
    if (output)
        *output = process.readAllStandardOutput();
    return {};
}

// Stops at the first failure. What the earlier commands set up stays in place for the caller or
// the destructor to clear away.
QString ipAll(const QList<QStringList> &commands)
{
    for (const QStringList &command : commands) {
        const QString failure = ip(command);
        if (!failure.isEmpty())
            return failure;
    }
    return {};
}

// nft, where root's PATH has it and where an ordinary PATH may not.
QString nftProgram()
{
    return QFileInfo::exists(QStringLiteral("/usr/sbin/nft")) ? QStringLiteral("/usr/sbin/nft")
                                                              : QStringLiteral("nft");
}

// Runs command (nft, or what runs it in a namespace) with "-f -" and the rules on its input;
// empty on success, else what went wrong.
QString runNft(QStringList command, const QString &rules)
{
    QProcess nft;
    const QString program = command.takeFirst();
    nft.start(program, command + QStringList{QStringLiteral("-f"), QStringLiteral("-")});
    if (!nft.waitForStarted(10000))
        return QStringLiteral("cannot start nft: ") + nft.errorString();
    nft.write(rules.toUtf8());
    // With "-f -" nft reads its rules until the end of input, so without this it would wait until
    // the timeout below.
    nft.closeWriteChannel();
    if (!nft.waitForFinished(10000) || nft.exitStatus() != QProcess::NormalExit ||
        nft.exitCode() != 0)
        return QStringLiteral("nft failed: %1%2")
            .arg(nft.errorString(), QString::fromLocal8Bit(nft.readAllStandardError()));
    return {};
}

// Splits at spaces without any quoting, so an argument that itself holds a space has to be passed
// as a list instead.
QStringList words(const QString &line)
{
    return line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Waits until the kernel reports the device running ("state UP"), which it does a moment after
// the carrier comes; the program leaves out interfaces that are not running.
QString waitUntilRunning(const QString &device)
{
    QByteArray output;
    // 500 pauses of 10 ms make the 5 seconds; the runs of ip come on top.
    for (int attempt = 0; attempt < 500; ++attempt) {
        const QString failure =
            ip(words(QStringLiteral("-o link show dev %1").arg(device)), &output);
        if (!failure.isEmpty())
            return failure;
        // The text with its spaces matches the operational state and not the flags, where UP in
        // "<BROADCAST,MULTICAST,UP>" only says that the device was switched on.
        if (output.contains(" state UP "))
            return {};
        ::usleep(10000);
    }
    return QStringLiteral("%1 is not running after 5 seconds: %2")
        .arg(device, QString::fromLocal8Bit(output));
}

// unshare, then check that this really is a new, empty namespace before anything is set up.
QString enterFresh()
{
    const QString before = namespaceId();
    if (::unshare(CLONE_NEWNET) != 0) {
        // The usual case, said as make test's summary of skips tells it.
        if (errno == EPERM && ::geteuid() != 0)
            return QStringLiteral(
                "needs root for network namespaces (run make test as root or with sudo)");
        return systemError(QStringLiteral("cannot make a network namespace of our own (unshare)"));
    }
    const QString after = namespaceId();
    if (before.isEmpty() || after.isEmpty() || before == after)
        return QStringLiteral("the network namespace did not change (%1 -> %2)").arg(before, after);
    // linkNames() gives an empty list when ip fails, and that is refused here as well. The
    // caller's next steps change addresses and routes, which must not happen in the machine's own
    // namespace.
    const QStringList links = PrivateNetwork::linkNames();
    if (links != QStringList{QStringLiteral("lo")})
        return QStringLiteral("a new namespace should hold only lo, it holds: %1")
            .arg(links.join(QLatin1Char(' ')));
    return ip(words(QStringLiteral("link set lo up")));
}

// Makes a listener inside the named namespace and comes back to the calling thread's own.
QString listenIn(const QString &name, std::unique_ptr<WakeListener> &listener)
{
    // Both namespaces are opened before the switch: afterwards the thread-self path names the far
    // one, and the way home would be lost.
    const int home = ::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
    const int far =
        ::open(QByteArray("/run/netns/" + name.toLocal8Bit()).constData(), O_RDONLY | O_CLOEXEC);
    QString failure;
    if (home < 0 || far < 0) {
        failure = systemError(QStringLiteral("cannot open the namespaces"));
    } else if (::setns(far, CLONE_NEWNET) != 0) {
        failure = systemError(QStringLiteral("cannot enter %1 (setns)").arg(name));
    } else {
        // A socket belongs to the namespace it was created in, so one made here stays over there
        // after the thread has gone back.
        listener = std::make_unique<WakeListener>();
        // Going on after a failed return would run the rest of the test in the far namespace, so
        // the process ends instead.
        if (::setns(home, CLONE_NEWNET) != 0)
            qFatal("cannot come back from the namespace %s", qPrintable(name));
        failure = listener->error();
    }
    if (home >= 0)
        ::close(home);
    if (far >= 0)
        ::close(far);
    return failure;
}
} // namespace

namespace PrivateNetwork {

QStringList linkNames()
{
    QByteArray output;
    if (!ip(words(QStringLiteral("-o link show")), &output).isEmpty())
        return {};
    // "1: lo: <LOOPBACK...", "3: kwake0@if2: <BROADCAST..."
    QStringList names;
    for (const QByteArray &line : output.split('\n')) {
        const QList<QByteArray> fields = line.split(':');
        if (fields.size() > 2)
            names.append(QString::fromLatin1(fields[1].trimmed().split('@').first()));
    }
    // Sorted by name, so that a comparison does not depend on the order in which the devices were
    // made.
    names.sort();
    return names;
}

QString runIp(const QStringList &arguments, QByteArray *output)
{
    return ip(arguments, output);
}

QString addNamespace(const QString &name)
{
    // ip refuses to add a name that exists, so a leftover is deleted first. The result of that is
    // not looked at: if the name is still there, the add fails and reports it.
    if (QFileInfo::exists(QStringLiteral("/run/netns/") + name))
        ip({QStringLiteral("netns"), QStringLiteral("delete"), name});
    return ip({QStringLiteral("netns"), QStringLiteral("add"), name});
}

QString waitUntilDeviceRunning(const QString &device)
{
    return waitUntilRunning(device);
}

QString enterWithLoopbackOnly()
{
    return enterFresh();
}

// The thread is not moved back: it stays in the namespace that enter() made. Closing the tunnel's
// descriptor removes the tun device, and a far namespace takes its veth end with it when it goes,
// which removes the end on this side too.
Networks::~Networks()
{
    if (!m_hostsFolder.isEmpty())
        QDir(m_hostsFolder).removeRecursively();
    if (m_tunnel >= 0)
        ::close(m_tunnel);
    for (FarEnd &far : m_far) {
        far.listener.reset(); // the namespace goes only when nothing holds it any more
        ip({QStringLiteral("netns"), QStringLiteral("delete"), far.name});
    }
}

QString Networks::enter()
{
    return enterFresh();
}

QString Networks::add(int n, Route route)
{
    return join(n, route, FarHost{}, true);
}

// No listener is made for such a host, so listener(n) ends the process for it unless n has another
// far end with one.
QString Networks::addHost(int n, const FarHost &host)
{
    return join(n, Route::None, host, false);
}

// The number n becomes the third part of 10.99.n.2, so it has to be from 0 to 255, and it also
// names both devices.
QString Networks::join(int n, Route route, const FarHost &host, bool listen)
{
    // The process id keeps test programs running at the same time apart, and the counter keeps the
    // far ends within one process apart, even across several Networks objects.
    static int made = 0;
    const QString name = QStringLiteral("kiroda-%1-%2").arg(::getpid()).arg(++made);
    QString failure = addNamespace(name);
    if (!failure.isEmpty())
        return QStringLiteral("cannot make a namespace for the far end: ") + failure;
    // Recorded before the link is built, so that the destructor deletes the namespace even if a
    // later command fails.
    m_far.push_back(FarEnd{n, name, nullptr});

    const QString here = device(n);
    const QString there = QStringLiteral("kfar%1").arg(n);
    const QString farAddress = QStringLiteral("10.99.%1.2").arg(n);
    // The far end comes up first: a veth whose peer is already up has its carrier at once and
    // can send as soon as it is up. The other way round its queue starts later, in the kernel's
    // own time, and what is sent before that is dropped without a word.
    QList<QStringList> commands{
        words(QStringLiteral("link add %1 type veth peer name %2 netns %3").arg(here, there, name)),
    };
    if (!host.mac.isEmpty())
        commands.append(
            words(QStringLiteral("-n %1 link set %2 address %3").arg(name, there, host.mac)));
    if (host.withAddress)
        commands.append(
            words(QStringLiteral("-n %1 addr add %2/24 dev %3").arg(name, farAddress, there)));
    commands.append({
        words(QStringLiteral("-n %1 link set %2 up").arg(name, there)),
        words(QStringLiteral("addr add %1/24 dev %2").arg(senderAddress(n), here)),
        words(QStringLiteral("link set %1 up").arg(here)),
    });
    // Comes last because the kernel accepts a gateway only when it can be reached, which takes the
    // address and the running device from the commands before.
    if (route == Route::Default)
        commands.append(
            words(QStringLiteral("route add default via %1 dev %2").arg(farAddress, here)));
    failure = ipAll(commands);
    if (failure.isEmpty())
        failure = waitUntilRunning(here);
    if (!failure.isEmpty() || !listen)
        return failure;
    return listenIn(name, m_far.back().listener);
}

QString Networks::farNamespace(int n) const
{
    for (const FarEnd &far : m_far) {
        if (far.n == n)
            return far.name;
    }
    return {};
}

QString Networks::ipInFar(int n, const QString &arguments)
{
    const QString name = farNamespace(n);
    if (name.isEmpty())
        return QStringLiteral("network %1 has no far end").arg(n);
    return ip(QStringList{QStringLiteral("-n"), name} + words(arguments));
}

QString Networks::nftInFar(int n, const QString &rules)
{
    const QString name = farNamespace(n);
    if (name.isEmpty())
        return QStringLiteral("network %1 has no far end").arg(n);
    return runNft(
        {QStringLiteral("ip"), QStringLiteral("netns"), QStringLiteral("exec"), name, nftProgram()},
        rules);
}

QString Networks::useHostsFile(const QStringList &lines, const QString &resolverOptions)
{
    // Kept in the member before anything is created, so that the destructor also removes a folder
    // left half filled by a failure.
    m_hostsFolder = QStringLiteral("/etc/netns/kiroda-%1-names").arg(::getpid());
    if (!QDir().mkpath(m_hostsFolder))
        return QStringLiteral("cannot make %1").arg(m_hostsFolder);
    QFile hosts(m_hostsFolder + QStringLiteral("/hosts"));
    QFile resolv(m_hostsFolder + QStringLiteral("/resolv.conf"));
    if (!hosts.open(QIODevice::WriteOnly) || !resolv.open(QIODevice::WriteOnly))
        return QStringLiteral("cannot write the hosts file in %1").arg(m_hostsFolder);
    hosts.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    // The only nameserver is the loopback, so a name that the hosts file lacks is not asked of any
    // server outside.
    resolv.write("nameserver 127.0.0.1\noptions " + resolverOptions.toLatin1() + '\n');
    // Closing writes out what is still buffered; the bind mounts below would otherwise show files
    // that are not complete.
    hosts.close();
    resolv.close();
    // This concerns the calling thread and the threads and processes it starts from now on.
    // Threads already running keep the system's own /etc.
    if (::unshare(CLONE_NEWNS) != 0)
        return systemError(QStringLiteral("cannot make a mount namespace of our own (unshare)"));
    // Our mounts must not reach the rest of the system.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return systemError(QStringLiteral("cannot make the mounts private"));
    // A bind mount needs an existing file to cover, which is why an absent one is passed over and
    // not created in the real /etc.
    for (const char *file : {"hosts", "resolv.conf"}) {
        if (!QFileInfo::exists(QStringLiteral("/etc/") + QLatin1String(file)))
            continue; // without a resolv.conf glibc asks the loopback all the same
        const QByteArray from = QFile::encodeName(m_hostsFolder) + '/' + file;
        const QByteArray to = QByteArray("/etc/") + file;
        if (::mount(from.constData(), to.constData(), nullptr, MS_BIND, nullptr) != 0)
            return systemError(QStringLiteral("cannot bind %1 over %2")
                                   .arg(QString::fromLatin1(from), QString::fromLatin1(to)));
    }
    return {};
}

QString Networks::addTunnel(Route route)
{
    // Non-blocking, because tunnelWakeDatagrams() reads until nothing is left and would otherwise
    // hang on the empty queue. The device lasts as long as this descriptor is open.
    m_tunnel = ::open("/dev/net/tun", O_RDWR | O_CLOEXEC | O_NONBLOCK);
    if (m_tunnel < 0)
        return systemError(
            QStringLiteral("no tun device for a point-to-point link (/dev/net/tun)"));
    ifreq request{};
    // IFF_NO_PI leaves out the 4 bytes of packet information, so a packet read later starts with
    // its IP header.
    request.ifr_flags = IFF_TUN | IFF_NO_PI;
    std::strncpy(request.ifr_name, TunnelDevice.toLatin1().constData(), IFNAMSIZ - 1);
    if (::ioctl(m_tunnel, TUNSETIFF, &request) != 0)
        return systemError(QStringLiteral("cannot make the tun device (TUNSETIFF)"));
    QList<QStringList> commands{
        words(QStringLiteral("addr add 10.98.0.1 peer 10.98.0.2 dev %1").arg(TunnelDevice)),
        words(QStringLiteral("link set %1 up").arg(TunnelDevice)),
    };
    if (route == Route::Default)
        commands.append(words(QStringLiteral("route add default dev %1").arg(TunnelDevice)));
    return ipAll(commands);
}

// Reading takes the packets out of the queue, so a call counts what was sent since the previous
// one. Without a tunnel the count is 0.
int Networks::tunnelWakeDatagrams()
{
    int count = 0;
    unsigned char packet[2048];
    ssize_t size = 0;
    while (m_tunnel >= 0 && (size = ::read(m_tunnel, packet, sizeof packet)) > 0) {
        // IPv4 (version 4), UDP (protocol 17), destination port 9001. Whatever else the kernel
        // sends out of a new link (IPv6 router solicitations...) does not count.
        if (size < 20 || (packet[0] >> 4) != 4 || packet[9] != 17)
            continue;
        // With a 20-byte header the destination port is in bytes 22 and 23, so 24 bytes must have
        // come: 0x23 and 0x29 give 35 * 256 + 41 = 9001.
        const int header = (packet[0] & 0x0F) * 4;
        if (size >= header + 4 && ((packet[header + 2] << 8) | packet[header + 3]) == 9001)
            ++count;
    }
    return count;
}

// Dropping in the output hook makes the sender's own call fail with EPERM, unlike a loss further
// along the way. Other traffic on the device passes by the accept policy.
QString Networks::refuseWakeOut(int n)
{
    if (QStandardPaths::findExecutable(QStringLiteral("nft")).isEmpty() &&
        !QFileInfo::exists(QStringLiteral("/usr/sbin/nft")))
        return QStringLiteral("nft is not installed (scripts/install-deps.sh installs nftables)");
    // A table per network, so that several can be refused.
    const QString rules = QStringLiteral("table inet kiroda_refuse%1 {\n"
                                         "  chain out {\n"
                                         "    type filter hook output priority 0; policy accept;\n"
                                         "    oifname \"%2\" udp dport 9001 drop\n"
                                         "  }\n"
                                         "}\n")
                              .arg(n)
                              .arg(device(n));
    return runNft({nftProgram()}, rules);
}

// The device stays in the namespace, down, and is still listed by linkNames(); after removeLink()
// it is gone.
QString Networks::setDown(int n)
{
    return ip(words(QStringLiteral("link set %1 down").arg(device(n))));
}

// Deleting one end of a veth pair deletes the other as well. The far namespace and its listener
// stay, so what had arrived before can still be asked for.
QString Networks::removeLink(int n)
{
    return ip(words(QStringLiteral("link delete %1").arg(device(n))));
}

// The reference stays good while further networks are added, as the listener is held by pointer,
// and ends with the Networks object.
WakeListener &Networks::listener(int n)
{
    for (FarEnd &far : m_far) {
        if (far.n == n && far.listener)
            return *far.listener;
    }
    qFatal("network %d has no listener", n);
}

} // namespace PrivateNetwork
