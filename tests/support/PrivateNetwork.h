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

enum class Route
{
    None,
    Default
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
    // A point-to-point link of the computer (a tun device, as a VPN makes) with 10.98.0.1 peer
    // 10.98.0.2, up, optionally holding the default route; its packets come back to the test.
    QString addTunnel(Route route);

    // A firewall rule of the computer (nftables, in its own namespace) that drops every wake-up
    // datagram out of kwake<n>: the send is refused (EPERM). Needs the nft program.
    QString refuseWakeOut(int n);
    QString setDown(int n);    // takes kwake<n> down
    QString removeLink(int n); // deletes kwake<n>, and with it its far end

    WakeListener &listener(int n);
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
    std::vector<FarEnd> m_far;
    int m_tunnel = -1;
};
} // namespace PrivateNetwork
