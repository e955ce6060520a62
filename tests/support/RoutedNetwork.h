// A routed topology of network namespaces of the test's own, for wake-ups that cross a router:
//
//   this computer (the calling thread's fresh namespace)   kr0 10.1.0.1/24, default via .254
//        |
//   router   krin 10.1.0.254/24; bridge kbr 10.2.0.1/24 (the far network); ip_forward=1,
//            bc_forwarding=1 on all and on krin (directed broadcasts are forwarded onto kbr)
//        |
//   far computers, each a namespace of its own on the bridge: eth0 10.2.0.n/24 (or no address:
//   a sleeping computer), optionally with a recorder (FrameRecorder) on its eth0
//
// and, apart from it, an IPv6-only link of this computer (kv6, fe80::1) whose far end (eth0,
// fe80::2) has a recorder. Each call returns an empty text on success, else the reason it could
// not be done. Namespaces are named kiroda-<pid>-r<k> and so on, unique per run, and deleted with
// the Topology.
//
//   RoutedNetwork::Topology net;
//   QString why = net.enter();
//   if (why.isEmpty()) why = net.addFarHost(50, u"02:00:00:02:00:32"_s, false, true);
//   if (!why.isEmpty()) QSKIP(qPrintable(why));
//   ... send to 10.2.0.15/24 ...
//   net.recorder(50).receive(1)
#pragma once

#include "support/FrameRecorder.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>

namespace RoutedNetwork {

inline const QString HereAddress = QStringLiteral("10.1.0.1");
inline const QString RouterAddress = QStringLiteral("10.1.0.254");
inline const QString FarGateway = QStringLiteral("10.2.0.1");
inline const QString FarBroadcast = QStringLiteral("10.2.0.255");
inline QString farAddress(int n)
{
    return QStringLiteral("10.2.0.%1").arg(n);
}

class Topology
{
public:
    Topology() = default;
    ~Topology();
    Topology(const Topology &) = delete;
    Topology &operator=(const Topology &) = delete;

    // This computer, the router and the far network (no computer on it yet).
    QString enter();
    // Far computer n (2..253) on the far network: its MAC (empty: the kernel's choice), its
    // address 10.2.0.n/24 with a default route via the router, or none (asleep: it answers no
    // ARP), and a recorder on its link.
    QString addFarHost(int n, const QString &mac, bool withAddress, bool record);
    // The router's permanent neighbour entry for an address on the far network (the sleeping
    // computer's MAC), as an administrator sets one for unicast wake-ups.
    QString routerNeighbour(const QString &address, const QString &mac);
    // The IPv6-only link of this computer (see above).
    QString addIpv6Link();
    static QString ipv6Device() { return QStringLiteral("kv6"); }

    // Far computer n's recorder; -1: the IPv6 link's.
    FrameRecorder &recorder(int n);
    // Far computer n's namespace (-1: the IPv6 link's far end), "router" for the router's.
    QString farNamespace(int n) const;
    QString routerNamespace() const { return m_router; }
    // Runs work with the calling thread in namespace name, and comes back; false when it could
    // not enter.
    static bool inNamespace(const QString &name, const std::function<void()> &work);

private:
    QString newNamespace(QString &name, const QString &kind);
    QString ipIn(const QString &name, const QString &arguments);
    QString waitRunning(const QString &name, const QString &device);
    QString record(int n, const QString &name);

    QString m_router;
    std::map<int, QString> m_far; // n -> namespace
    std::map<int, std::unique_ptr<FrameRecorder>> m_recorders;
};

} // namespace RoutedNetwork
