// Which interfaces a wake-up leaves by, read from interface lists as getifaddrs() gives them:
// link entries (AF_PACKET, with the index) and address entries (named by their label).
#include "wake/BroadcastInterfaces.h"

#include <QtTest>

#include <deque>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <netinet/in.h>

using namespace Qt::Literals::StringLiterals;

namespace {
// One entry of the list: a link (index > 0, no address), an IPv4 or IPv6 address, or neither.
struct Entry
{
    // Owns the text that ifa_name points to.
    QByteArray name;
    unsigned flags = 0;
    int index = 0;     // AF_PACKET link entry with this index
    QByteArray ipv4;   // AF_INET address entry
    bool ipv6 = false; // AF_INET6 address entry
};

// The flags of a working wired or Wi-Fi device. Rows below leave out one or more of them to show
// which ones decide.
constexpr unsigned Up = IFF_UP | IFF_BROADCAST | IFF_RUNNING | IFF_MULTICAST;
constexpr unsigned Loopback = IFF_UP | IFF_LOOPBACK | IFF_RUNNING;
// Has no IFF_BROADCAST; the gre1 row adds it, so that there only IFF_POINTOPOINT can rule the link
// out.
constexpr unsigned Tunnel = IFF_UP | IFF_POINTOPOINT | IFF_NOARP | IFF_RUNNING;

// The entries as one linked list, kept alive as long as the builder.
class FakeList
{
public:
    // The kind of an entry is the first that fits: index, then IPv4, then IPv6. With none of them
    // ifa_addr stays null.
    explicit FakeList(const QList<Entry> &entries)
    {
        m_entries = entries; // the names stay where the nodes point
        ifaddrs *previous = nullptr;
        for (Entry &e : m_entries) {
            // emplace_back() without arguments makes a zeroed node, so ifa_next of the last one is
            // null and ends the list.
            ifaddrs &node = m_nodes.emplace_back();
            // The non-const data() detaches the name from the caller's copy, so the node points at
            // text that m_entries owns.
            node.ifa_name = e.name.data();
            node.ifa_flags = e.flags;
            sockaddr_storage &address = m_addresses.emplace_back();
            if (e.index > 0) {
                auto *link = reinterpret_cast<sockaddr_ll *>(&address);
                link->sll_family = AF_PACKET;
                link->sll_ifindex = e.index;
                node.ifa_addr = reinterpret_cast<sockaddr *>(link);
            } else if (!e.ipv4.isEmpty()) {
                auto *in = reinterpret_cast<sockaddr_in *>(&address);
                in->sin_family = AF_INET;
                ::inet_pton(AF_INET, e.ipv4.constData(), &in->sin_addr);
                node.ifa_addr = reinterpret_cast<sockaddr *>(in);
            } else if (e.ipv6) {
                // Only the family is set; the address itself stays all zero.
                auto *in6 = reinterpret_cast<sockaddr_in6 *>(&address);
                in6->sin6_family = AF_INET6;
                node.ifa_addr = reinterpret_cast<sockaddr *>(in6);
            }
            if (previous)
                previous->ifa_next = &node;
            previous = &node;
        }
    }
    // An empty list is a null head, as the first row of the table needs.
    const ifaddrs *head() const { return m_nodes.empty() ? nullptr : &m_nodes.front(); }

private:
    QList<Entry> m_entries;
    // Deques, because emplace_back() leaves earlier elements where they are. The nodes point at
    // each other and at the addresses, and a growing vector would leave those pointers dangling.
    std::deque<ifaddrs> m_nodes;
    std::deque<sockaddr_storage> m_addresses;
};

QString describe(const BroadcastInterface &way)
{
    const quint32 a = way.address;
    return QStringLiteral("%1 %2 %3.%4.%5.%6")
        .arg(way.name)
        .arg(way.index)
        .arg(a >> 24)
        .arg((a >> 16) & 0xFF)
        .arg((a >> 8) & 0xFF)
        .arg(a & 0xFF);
}

// The two kinds of entry for one device are tied by name: the link entry has the index, the
// address entry has index 0 and the address.
const Entry LoLink{"lo", Loopback, 1, {}, false};
const Entry LoAddress{"lo", Loopback, 0, "127.0.0.1", false};
} // namespace

// Makes Entry known to the metatype system, through which the data table stores its QList<Entry>
// column.
Q_DECLARE_METATYPE(Entry)

class TestBroadcastInterfaces : public QObject
{
    Q_OBJECT
private slots:
    void chosen_data();
    void chosen();
};

void TestBroadcastInterfaces::chosen_data()
{
    QTest::addColumn<QList<Entry>>("entries");
    QTest::addColumn<QStringList>("chosen"); // "name index address"

    QTest::newRow("no entries at all") << QList<Entry>{} << QStringList{};
    // Index 2 comes from the link entry and the address from the IPv4 one. The loopback entries
    // and the IPv6 entry must add nothing.
    QTest::newRow("one wired network") << QList<Entry>{LoLink,
                                                       {"eth0", Up, 2, {}, false},
                                                       LoAddress,
                                                       {"eth0", Up, 0, "192.168.1.10", false},
                                                       {"eth0", Up, 0, {}, true}}
                                       << QStringList{u"eth0 2 192.168.1.10"_s};
    QTest::newRow("loopback only: none")
        << QList<Entry>{LoLink, LoAddress, {"lo", Loopback, 0, {}, true}} << QStringList{};
    // wlan0 (5) stands before eth0 (2) among both links and addresses, so a result in list order
    // would fail.
    QTest::newRow("two networks in index order, whatever the list's order")
        << QList<Entry>{LoLink,
                        {"wlan0", Up, 5, {}, false},
                        {"eth0", Up, 2, {}, false},
                        {"wlan0", Up, 0, "10.0.0.7", false},
                        {"eth0", Up, 0, "192.168.1.10", false}}
        << QStringList{u"eth0 2 192.168.1.10"_s, u"wlan0 5 10.0.0.7"_s};
    // The tunnel stands between the two entries of eth0, which must still be matched across it.
    QTest::newRow("point-to-point tunnel: not a broadcast network")
        << QList<Entry>{{"eth0", Up, 2, {}, false},
                        {"tun0", Tunnel, 3, {}, false},
                        {"tun0", Tunnel, 0, "10.8.0.2", false},
                        {"eth0", Up, 0, "192.168.1.10", false}}
        << QStringList{u"eth0 2 192.168.1.10"_s};
    // Some drivers report both (a GRE tunnel to a multicast group, old PPP drivers): the peer
    // is still the only one on the link, so a broadcast there wakes nothing of the network.
    QTest::newRow("point-to-point link that also claims broadcast: not a broadcast network")
        << QList<Entry>{{"eth0", Up, 2, {}, false},
                        {"gre1", Tunnel | IFF_BROADCAST, 3, {}, false},
                        {"gre1", Tunnel | IFF_BROADCAST, 0, "10.9.0.1", false},
                        {"eth0", Up, 0, "192.168.1.10", false}}
        << QStringList{u"eth0 2 192.168.1.10"_s};
    // eth1 lacks both IFF_UP and IFF_RUNNING here; the next row gives IFF_UP back.
    QTest::newRow("interface down")
        << QList<Entry>{{"eth0", Up, 2, {}, false},
                        {"eth1", IFF_BROADCAST | IFF_MULTICAST, 3, {}, false},
                        {"eth0", Up, 0, "192.168.1.10", false},
                        {"eth1", IFF_BROADCAST | IFF_MULTICAST, 0, "172.16.0.1", false}}
        << QStringList{u"eth0 2 192.168.1.10"_s};
    // eth1 differs from eth0 only by the missing IFF_RUNNING, so that flag alone decides this row.
    QTest::newRow("up without carrier (no cable, Wi-Fi not associated)")
        << QList<Entry>{{"eth0", Up, 2, {}, false},
                        {"eth1", IFF_UP | IFF_BROADCAST | IFF_MULTICAST, 3, {}, false},
                        {"eth0", Up, 0, "192.168.1.10", false},
                        {"eth1", IFF_UP | IFF_BROADCAST | IFF_MULTICAST, 0, "172.16.0.1", false}}
        << QStringList{u"eth0 2 192.168.1.10"_s};
    // Up and running, so only the missing IFF_BROADCAST can leave it out. As it is the sole
    // device, the result is empty and no other way is put in its place.
    QTest::newRow("up but cannot broadcast")
        << QList<Entry>{{"odd0", IFF_UP | IFF_RUNNING, 2, {}, false},
                        {"odd0", IFF_UP | IFF_RUNNING, 0, "10.1.0.1", false}}
        << QStringList{};
    QTest::newRow("IPv6 only: no IPv4 address")
        << QList<Entry>{{"eth0", Up, 2, {}, false}, {"eth0", Up, 0, {}, true}} << QStringList{};
    // The label eth0:1 belongs to eth0 as well, so both addresses lead to index 2. The order of
    // the list picks the one that is kept.
    QTest::newRow("two addresses on one interface: once, with the first")
        << QList<Entry>{{"eth0", Up, 2, {}, false},
                        {"eth0", Up, 0, "192.168.1.10", false},
                        {"eth0:1", Up, 0, "10.0.0.5", false}}
        << QStringList{u"eth0 2 192.168.1.10"_s};
    // No link entry is called eth0:lab. The part before the colon finds eth0 with index 4, and the
    // result carries the device's name, not the label.
    QTest::newRow("a labelled address names its device")
        << QList<Entry>{{"eth0", Up, 4, {}, false}, {"eth0:lab", Up, 0, "10.0.0.5", false}}
        << QStringList{u"eth0 4 10.0.0.5"_s};
    // The second entry has a null ifa_addr, which getifaddrs() allows. It must be passed over
    // without ending the search, as the address of eth0 comes after it.
    QTest::newRow("address entry without an address")
        << QList<Entry>{{"eth0", Up, 2, {}, false},
                        {"eth0", Up, 0, {}, false},
                        {"eth0", Up, 0, "192.168.1.10", false}}
        << QStringList{u"eth0 2 192.168.1.10"_s};
    // The list holds no index for this name, and a wake-up cannot leave by an interface without
    // one.
    QTest::newRow("no link entry and no such device: left out")
        << QList<Entry>{{"kiroda-none9", Up, 0, "10.0.0.5", false}} << QStringList{};
}

void TestBroadcastInterfaces::chosen()
{
    QFETCH(QList<Entry>, entries);
    QFETCH(QStringList, chosen);

    // Kept in a variable, since head() points into it and must stay valid for the whole call.
    const FakeList list(entries);
    QStringList found;
    for (const BroadcastInterface &way : Broadcast_Interfaces(list.head()))
        found.append(describe(way));
    // The lists are compared whole, so a wrong order or an extra interface fails as much as a
    // missing one.
    QCOMPARE(found, chosen);
}

// No application object is needed: the test works on lists in memory and runs no event loop.
QTEST_APPLESS_MAIN(TestBroadcastInterfaces)
#include "tst_broadcastinterfaces.moc"
