/*
 * Builds a small routed network out of namespaces, veth pairs and a bridge by running ip commands
 * one after another, and stops at the first that fails. enter() has to come first: it moves the
 * calling thread into its own namespace and makes the router that far computers are then plugged
 * into. Names of namespaces and recorders are kept under the computer's number, with -1 for the
 * IPv6 link's far end, and the destructor deletes what those maps and the router's name hold.
 */
#include "support/RoutedNetwork.h"

#include "support/PrivateNetwork.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

namespace {
// Splits at spaces with no quoting, so no name or address put into a command may contain one.
QStringList words(const QString &line)
{
    return line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

QString sysctlProgram()
{
    return QFileInfo::exists(QStringLiteral("/usr/sbin/sysctl"))
               ? QStringLiteral("/usr/sbin/sysctl")
               : QStringLiteral("sysctl");
}
} // namespace

namespace RoutedNetwork {

Topology::~Topology()
{
    // Each name was stored as soon as its namespace existed, so a topology that was only half
    // built is cleaned up as well.
    m_recorders.clear(); // a namespace goes only when nothing holds it any more
    for (const auto &[n, name] : m_far)
        PrivateNetwork::runIp({QStringLiteral("netns"), QStringLiteral("delete"), name});
    if (!m_router.isEmpty())
        PrivateNetwork::runIp({QStringLiteral("netns"), QStringLiteral("delete"), m_router});
}

QString Topology::newNamespace(QString &name, const QString &kind)
{
    // One counter serves every kind and every Topology of the process: the router may be
    // kiroda-<pid>-r1 and the first far computer kiroda-<pid>-f2. On failure the name is emptied,
    // so the destructor does not try to delete a namespace that was not made.
    static int made = 0;
    name = QStringLiteral("kiroda-%1-%2%3").arg(::getpid()).arg(kind).arg(++made);
    const QString failure = PrivateNetwork::addNamespace(name);
    if (!failure.isEmpty()) {
        name.clear();
        return QStringLiteral("cannot make a namespace: ") + failure;
    }
    return {};
}

QString Topology::ipIn(const QString &name, const QString &arguments)
{
    return PrivateNetwork::runIp(QStringList{QStringLiteral("-n"), name} + words(arguments));
}

QString Topology::waitRunning(const QString &name, const QString &device)
{
    // Asks up to 500 times with 10 ms between, hence the 5 seconds; the time ip itself takes comes
    // on top.
    QByteArray output;
    for (int attempt = 0; attempt < 500; ++attempt) {
        const QString failure = PrivateNetwork::runIp(
            words(QStringLiteral("-n %1 -o link show dev %2").arg(name, device)), &output);
        if (!failure.isEmpty())
            return failure;
        // This is the device's operational state, not the UP flag in angle brackets, which is set
        // as soon as the device is switched on, carrier or not.
        if (output.contains(" state UP "))
            return {};
        ::usleep(10000);
    }
    return QStringLiteral("%1 in %2 is not running after 5 seconds").arg(device, name);
}

bool Topology::inNamespace(const QString &name, const std::function<void()> &work)
{
    // The way back is opened before the move, because afterwards this path would name the other
    // namespace. setns moves only the calling thread, hence thread-self and not self.
    const int home = ::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
    const int there =
        ::open(QByteArray("/run/netns/" + name.toLocal8Bit()).constData(), O_RDONLY | O_CLOEXEC);
    bool entered = home >= 0 && there >= 0 && ::setns(there, CLONE_NEWNET) == 0;
    if (entered) {
        work();
        // A thread stuck in the wrong namespace would run the rest of the test on the wrong
        // network, so the process ends here.
        if (::setns(home, CLONE_NEWNET) != 0)
            qFatal("cannot come back from the namespace %s", qPrintable(name));
    }
    if (home >= 0)
        ::close(home);
    if (there >= 0)
        ::close(there);
    return entered;
}

QString Topology::record(int n, const QString &name)
{
    // Stands as the answer when the namespace cannot be entered and the work does not run;
    // otherwise the recorder's own error replaces it, empty on success.
    QString failure = QStringLiteral("cannot enter %1").arg(name);
    inNamespace(name, [&] {
        // Made inside the namespace, because each far end calls its device eth0 and the name means
        // this one only there.
        auto recorder = std::make_unique<FrameRecorder>(QStringLiteral("eth0"));
        failure = recorder->error();
        m_recorders[n] = std::move(recorder);
    });
    return failure;
}

QString Topology::enter()
{
    // The thread moves first, so that kr0 and the commands without -n below belong to the test's
    // namespace and not to the machine's.
    QString failure = PrivateNetwork::enterWithLoopbackOnly();
    if (failure.isEmpty())
        failure = newNamespace(m_router, QStringLiteral("r"));
    if (!failure.isEmpty())
        return failure;
    const QString r = m_router;
    // The order matters: the veth pair has to exist before its ends get addresses, and the default
    // route is accepted only once kr0 is up with an address that reaches the router.
    for (const QString &command : {
             QStringLiteral("link add kr0 type veth peer name krin netns %1").arg(r),
             QStringLiteral("-n %1 link set lo up").arg(r),
             QStringLiteral("-n %1 addr add %2/24 dev krin").arg(r, RouterAddress),
             QStringLiteral("-n %1 link set krin up").arg(r),
             // An address of its own: a bridge otherwise takes the lowest of its ports', and
             // each change of it flushes its neighbour entries, the permanent ones too.
             QStringLiteral("-n %1 link add kbr address 02:00:00:01:00:01 type bridge").arg(r),
             QStringLiteral("-n %1 addr add %2/24 dev kbr").arg(r, FarGateway),
             QStringLiteral("-n %1 link set kbr up").arg(r),
             QStringLiteral("addr add %1/24 dev kr0").arg(HereAddress),
             QStringLiteral("link set kr0 up"),
             QStringLiteral("route add default via %1 dev kr0").arg(RouterAddress),
         }) {
        failure = PrivateNetwork::runIp(words(command));
        if (!failure.isEmpty())
            return failure;
    }
    // Forwarding, and directed broadcasts forwarded as link broadcasts onto the far network:
    // bc_forwarding on all and on the interface they come in by.
    QProcess sysctl;
    // sysctl is not a command of ip, so -n cannot serve; netns exec runs it inside the router's
    // namespace, where these settings leave the machine's own forwarding alone. krin has to exist
    // by now for its entry to be there.
    sysctl.start(QStringLiteral("ip"), {QStringLiteral("netns"), QStringLiteral("exec"), r,
                                        sysctlProgram(), QStringLiteral("-q"), QStringLiteral("-w"),
                                        QStringLiteral("net.ipv4.ip_forward=1"),
                                        QStringLiteral("net.ipv4.conf.all.bc_forwarding=1"),
                                        QStringLiteral("net.ipv4.conf.krin.bc_forwarding=1")});
    if (!sysctl.waitForFinished(10000) || sysctl.exitCode() != 0)
        return QStringLiteral("cannot set the router's forwarding: %1%2")
            .arg(sysctl.errorString(), QString::fromLocal8Bit(sysctl.readAllStandardError()));
    return PrivateNetwork::waitUntilDeviceRunning(QStringLiteral("kr0"));
}

QString Topology::addFarHost(int n, const QString &mac, bool withAddress, bool record)
{
    QString name;
    QString failure = newNamespace(name, QStringLiteral("f"));
    if (!failure.isEmpty())
        return failure;
    // Stored before the commands run, so that the destructor deletes the namespace even if one of
    // them fails.
    m_far[n] = name;
    const QString port = QStringLiteral("kp%1").arg(n);
    // For n = 50 the port is kp50 and its MAC ends in 32, as the number is written in two hex
    // digits.
    QStringList commands{
        // The router's port of far computer n has an address of its own too, 02:00:00:0e:00:n.
        QStringLiteral("-n %1 link add %2 address 02:00:00:0e:00:%4 type veth peer name eth0 "
                       "netns %3")
            .arg(m_router, port, name)
            .arg(n, 2, 16, QLatin1Char('0')),
        QStringLiteral("-n %1 link set lo up").arg(name),
    };
    // Set while eth0 is still down, so the link comes up with its final MAC.
    if (!mac.isEmpty())
        commands.append(QStringLiteral("-n %1 link set eth0 address %2").arg(name, mac));
    if (withAddress)
        commands.append(QStringLiteral("-n %1 addr add %2/24 dev eth0").arg(name, farAddress(n)));
    commands += {
        QStringLiteral("-n %1 link set eth0 up").arg(name),
        QStringLiteral("-n %1 link set %2 master kbr").arg(m_router, port),
        QStringLiteral("-n %1 link set %2 up").arg(m_router, port),
    };
    // Only after eth0 is up: the kernel refuses a gateway it cannot reach through a running
    // device.
    if (withAddress)
        commands.append(QStringLiteral("-n %1 route add default via %2").arg(name, FarGateway));
    for (const QString &command : commands) {
        failure = PrivateNetwork::runIp(words(command));
        if (!failure.isEmpty())
            return failure;
    }
    // The recorder starts once the link is running. The parameter record hides the method of that
    // name, hence this->.
    failure = waitRunning(name, QStringLiteral("eth0"));
    if (failure.isEmpty() && record)
        failure = this->record(n, name);
    return failure;
}

QString Topology::routerNeighbour(const QString &address, const QString &mac)
{
    // With a permanent entry the router sends to the address without asking by ARP, which a
    // computer with no address would not answer. replace also overwrites an entry that is already
    // there.
    return ipIn(
        m_router,
        QStringLiteral("neigh replace %1 lladdr %2 dev kbr nud permanent").arg(address, mac));
}

QString Topology::addIpv6Link()
{
    if (!QFileInfo::exists(QStringLiteral("/proc/sys/net/ipv6")))
        return QStringLiteral("IPv6 is turned off on this machine");
    QString name;
    QString failure = newNamespace(name, QStringLiteral("v"));
    if (!failure.isEmpty())
        return failure;
    // Far computers are numbered from 2, so -1 cannot clash with one.
    m_far[-1] = name;
    // Addresses without duplicate detection: usable at once.
    for (const QString &command : {
             // kv6 is made in the calling thread's namespace, the far eth0 in the new one.
             QStringLiteral("link add kv6 type veth peer name eth0 netns %1").arg(name),
             QStringLiteral("-n %1 addr add fe80::2/64 dev eth0 nodad").arg(name),
             QStringLiteral("-n %1 link set eth0 up").arg(name),
             QStringLiteral("addr add fe80::1/64 dev kv6 nodad"),
             QStringLiteral("link set kv6 up"),
         }) {
        failure = PrivateNetwork::runIp(words(command));
        if (!failure.isEmpty())
            return failure;
    }
    failure = PrivateNetwork::waitUntilDeviceRunning(QStringLiteral("kv6"));
    if (failure.isEmpty())
        failure = record(-1, name);
    return failure;
}

FrameRecorder &Topology::recorder(int n)
{
    // A recorder exists only where addFarHost was asked for one or addIpv6Link got that far. There
    // is no reference to return otherwise, so the test process ends.
    const auto found = m_recorders.find(n);
    if (found == m_recorders.end())
        qFatal("far computer %d has no recorder", n);
    return *found->second;
}

QString Topology::farNamespace(int n) const
{
    const auto found = m_far.find(n);
    return found == m_far.end() ? QString() : found->second;
}

} // namespace RoutedNetwork
