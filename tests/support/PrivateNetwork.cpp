#include "support/PrivateNetwork.h"

#include <QFileInfo>
#include <QProcess>

#include <cerrno>
#include <cstring>

#include <sched.h>

namespace {
const QString SenderDevice = QStringLiteral("kwake0");
const QString PeerDevice = QStringLiteral("kwake1");

// The identity of the calling thread's network namespace ("net:[4026531840]").
QString namespaceId()
{
    return QFileInfo(QStringLiteral("/proc/thread-self/ns/net")).symLinkTarget();
}

// Runs ip with the arguments; empty on success, else what went wrong.
QString ip(const QStringList &arguments, QByteArray *output = nullptr)
{
    QProcess process;
    process.start(QStringLiteral("ip"), arguments);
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

QString runAll(const QList<QStringList> &commands)
{
    for (const QStringList &command : commands) {
        const QString failure = ip(command);
        if (!failure.isEmpty())
            return failure;
    }
    return {};
}

// unshare, then check that this really is a new, empty namespace before anything is set up.
QString enterFresh()
{
    const QString before = namespaceId();
    if (::unshare(CLONE_NEWNET) != 0) {
        return QStringLiteral("cannot make a network namespace of our own (unshare: %1)")
            .arg(QString::fromLocal8Bit(std::strerror(errno)));
    }
    const QString after = namespaceId();
    if (before.isEmpty() || after.isEmpty() || before == after)
        return QStringLiteral("the network namespace did not change (%1 -> %2)").arg(before, after);
    const QStringList links = PrivateNetwork::linkNames();
    if (links != QStringList{QStringLiteral("lo")})
        return QStringLiteral("a new namespace should hold only lo, it holds: %1")
            .arg(links.join(QLatin1Char(' ')));
    return ip({QStringLiteral("link"), QStringLiteral("set"), QStringLiteral("lo"),
               QStringLiteral("up")});
}
} // namespace

namespace PrivateNetwork {

QStringList linkNames()
{
    QByteArray output;
    if (!ip({QStringLiteral("-o"), QStringLiteral("link"), QStringLiteral("show")}, &output)
             .isEmpty())
        return {};
    // "1: lo: <LOOPBACK...", "3: kwake0@kwake1: <BROADCAST..."
    QStringList names;
    for (const QByteArray &line : output.split('\n')) {
        const QList<QByteArray> fields = line.split(':');
        if (fields.size() > 2)
            names.append(QString::fromLatin1(fields[1].trimmed().split('@').first()));
    }
    names.sort();
    return names;
}

QString enterWithLoopbackOnly()
{
    return enterFresh();
}

QString enterWithBroadcastRoute()
{
    QString failure = enterFresh();
    if (!failure.isEmpty())
        return failure;
    const QString sender = QString::fromLatin1(SenderAddress) + QStringLiteral("/24");
    const QString peer = QString::fromLatin1(PeerAddress) + QStringLiteral("/24");
    failure = runAll({
        {QStringLiteral("link"), QStringLiteral("add"), SenderDevice, QStringLiteral("type"),
         QStringLiteral("veth"), QStringLiteral("peer"), QStringLiteral("name"), PeerDevice},
        {QStringLiteral("addr"), QStringLiteral("add"), sender, QStringLiteral("dev"),
         SenderDevice},
        {QStringLiteral("addr"), QStringLiteral("add"), peer, QStringLiteral("dev"), PeerDevice},
        {QStringLiteral("link"), QStringLiteral("set"), SenderDevice, QStringLiteral("up")},
        {QStringLiteral("link"), QStringLiteral("set"), PeerDevice, QStringLiteral("up")},
        {QStringLiteral("route"), QStringLiteral("add"), QStringLiteral("default"),
         QStringLiteral("via"), QString::fromLatin1(PeerAddress), QStringLiteral("dev"),
         SenderDevice},
    });
    if (!failure.isEmpty())
        return failure;
    const QStringList expected{QStringLiteral("kwake0"), QStringLiteral("kwake1"),
                               QStringLiteral("lo")};
    if (linkNames() != expected)
        return QStringLiteral("unexpected devices in our namespace: %1")
            .arg(linkNames().join(QLatin1Char(' ')));
    return {};
}

QString cutBroadcastRoute()
{
    return ip(
        {QStringLiteral("link"), QStringLiteral("set"), SenderDevice, QStringLiteral("down")});
}

} // namespace PrivateNetwork
