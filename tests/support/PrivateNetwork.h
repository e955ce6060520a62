// Network namespaces of the test's own, so that a real broadcast never reaches the machine's
// network.
//
// The test's computer is a fresh namespace that the calling thread (the test's main thread) and
// every process it starts move into; sockets made afterwards on that thread live there. Each
// network joined to it is a veth link from there to a namespace of its own, the far end, with a
// listener on port 9001: what that listener receives has crossed the link (a listener beside the
// sender would also get the kernel's local copy of every broadcast, and prove nothing).
//
//   PrivateNetwork::Networks networks;
//   QString why = networks.enter();                  // the computer, only lo up
//   if (why.isEmpty())
//       why = networks.add(0, PrivateNetwork::Route::Default); // 10.99.0.1/24 on kwake0
//   if (!why.isEmpty())
//       QSKIP(qPrintable(why));
//   ... send ...
//   networks.listener(0).receiveAll()
//
// Each call returns an empty text on success, else the reason it could not be done. Far
// namespaces are named kiroda-<pid>-<number>, unique per run, and deleted with the Networks.
#pragma once

#include "support/WakeListener.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace PrivateNetwork {
// A fresh namespace with only the loopback device up: no route to 255.255.255.255.
QString enterWithLoopbackOnly();

// The names of the network devices the calling thread sees ("lo", "kwake0"...).
QStringList linkNames();

// Runs ip with the arguments (its output into output); empty on success, else what went wrong.
QString runIp(const QStringList &arguments, QByteArray *output = nullptr);
// Makes the named network namespace (a name holding this process's id). One of that name that
// is there already was left by a test killed before its clean-up, whose process id this one
// now has: it is deleted first, not taken for a reason to skip.
QString addNamespace(const QString &name);
// Waits until the device of the calling thread's namespace is running (its carrier is up).
QString waitUntilDeviceRunning(const QString &device);

enum class Route
{
    None,
    Default
};

// The far end of a network as a computer of its own: its MAC, and whether it has its address
// (10.99.n.2) yet. A far end made so has no listener.
struct FarHost
{
    QString mac; // "02:00:00:00:00:01"; empty: the kernel's choice
    bool withAddress = true;
};

class Networks
{
public:
    Networks() = default;
    ~Networks();
    Networks(const Networks &) = delete;
    Networks &operator=(const Networks &) = delete;

    // Moves the calling thread into a fresh namespace with only lo up: the test's computer.
    QString enter();
    // Joins network n (0 to 9) to the computer: device kwake<n> with senderAddress(n)/24, up,
    // its far end kfar<n> with 10.99.n.2/24 in a namespace of its own, where listener(n) waits.
    // Route::Default puts the computer's default route via the far end.
    QString add(int n, Route route = Route::None);
    // Joins network n as add() does, its far end the computer described.
    QString addHost(int n, const FarHost &host);
    // A point-to-point link of the computer (a tun device, as a VPN makes) with 10.98.0.1 peer
    // 10.98.0.2, up, optionally holding the default route; its packets come back to the test.
    QString addTunnel(Route route);
    static QString tunnelDevice() { return QStringLiteral("ktun0"); }

    // A firewall rule of the computer (nftables, in its own namespace) that drops every wake-up
    // datagram out of kwake<n>: the send is refused (EPERM). Needs the nft program.
    QString refuseWakeOut(int n);
    QString setDown(int n);    // takes kwake<n> down
    QString removeLink(int n); // deletes kwake<n>, and with it its far end

    WakeListener &listener(int n);

    // The far end of network n: its namespace ("kiroda-<pid>-<k>", empty when there is none),
    // its device and its address.
    QString farNamespace(int n) const;
    static QString farDevice(int n) { return QStringLiteral("kfar%1").arg(n); }
    static QString farAddress(int n) { return QStringLiteral("10.99.%1.2").arg(n); }
    // Runs ip with the arguments in the far end's namespace (ip -n).
    QString ipInFar(int n, const QString &arguments);
    // Loads nftables rules (nft -f) in the far end's namespace only.
    QString nftInFar(int n, const QString &rules);

    // Name lookups of the calling thread (and of the processes and threads it starts from now
    // on) read /etc/netns/<name>/hosts, written with these lines, in place of /etc/hosts, as
    // `ip netns exec` does, and ask no name server: /etc/resolv.conf points at this
    // namespace's own loopback, where nothing answers (a SilentNameServer may listen there
    // without answering: resolverOptions then say how long a lookup waits for it). A private
    // mount namespace of the calling thread does it; the folder goes with the Networks.
    QString useHostsFile(const QStringList &lines,
                         const QString &resolverOptions = QStringLiteral("timeout:1 attempts:1"));
    // How many UDP datagrams to port 9001 have gone out of the tunnel so far.
    int tunnelWakeDatagrams();

    static QString device(int n) { return QStringLiteral("kwake%1").arg(n); }
    static QString senderAddress(int n) { return QStringLiteral("10.99.%1.1").arg(n); }

private:
    struct FarEnd
    {
        int n = 0;
        QString name;
        std::unique_ptr<WakeListener> listener;
    };
    QString join(int n, Route route, const FarHost &host, bool listen);

    std::vector<FarEnd> m_far;
    int m_tunnel = -1;
    QString m_hostsFolder;
};
} // namespace PrivateNetwork
