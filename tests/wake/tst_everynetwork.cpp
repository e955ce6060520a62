// The wake-up of a computer with several networks, on the wire: the test's computer is a network
// namespace of its own with veth links to further namespaces, one per network, each with a
// listener on port 9001 at the far end. The command itself runs as an ordinary user (a child
// that has given up root), as the program does.
#include "roster/HostRoster.h"
#include "support/AsNobody.h"
#include "support/InterruptedEndpoint.h"
#include "support/PrivateNetwork.h"
#include "support/ScriptedMessageBoxes.h"
#include "wake/UdpDatagramEndpoint.h"
#include "wake/WakeErrors.h"
#include "wake/WakeSender.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using PrivateNetwork::Networks;
using PrivateNetwork::Route;

namespace {
QByteArray packetOf(int slot)
{
    return QByteArray(6, char(0xFF)) +
           (QByteArray::fromHex("0a1b2c3d4e") + QByteArray(1, char(slot))).repeated(16);
}

void fillSlot(HostRoster &roster, int slot, bool ticked)
{
    const QByteArray mac = packetOf(slot).mid(6, OctetCount);
    for (int j = 0; j < OctetCount; ++j)
        roster.SetOctet(slot, j, QString::fromLatin1(mac.mid(j, 1).toHex()));
    roster.SetCheck(slot, ticked);
}

// The slot of each datagram by its bytes (-1 for one of no slot), after checking what every
// datagram of network n must be: 102 bytes to 255.255.255.255 from the computer's address on that
// network, all from the one port of the program's socket.
QList<int> slotsReceived(const QList<WakeListener::Received> &received, int n, quint16 &port)
{
    QList<int> found;
    for (const WakeListener::Received &d : received) {
        int slot = -1;
        for (int s = 0; s < SlotCount; ++s) {
            if (d.bytes == packetOf(s))
                slot = s;
        }
        const bool fromUs = d.destination == u"255.255.255.255"_s &&
                            d.source == Networks::senderAddress(n) &&
                            (port == 0 || d.sourcePort == port);
        if (port == 0)
            port = d.sourcePort;
        found.append(fromUs ? slot : -1);
    }
    return found;
}

// Group 1 of a roster with slots 3 and 7 ticked and complete, slot 5 complete but not ticked;
// Group 2 the same with slots 11, 12 and 14 ticked.
HostRoster sampleRoster()
{
    HostRoster roster;
    for (int slot : {3, 7, 11, 12, 14})
        fillSlot(roster, slot, true);
    fillSlot(roster, 5, false);
    return roster;
}
} // namespace

class TestEveryNetwork : public QObject
{
    Q_OBJECT
private slots:
    void aNamespaceLeftUnderThisIdIsReplaced(); // first: before this process names any
    void eachNetworkGetsEachSlotOnce_data();
    void eachNetworkGetsEachSlotOnce();
    void networkLostDuringTheCommand_data();
    void networkLostDuringTheCommand();
    void refusingNetworkLeavesTheOthers();
};

// A test killed before its clean-up leaves its namespaces, named by its process id; a later test
// that gets the same id makes its own all the same, instead of skipping for "File exists".
void TestEveryNetwork::aNamespaceLeftUnderThisIdIsReplaced()
{
    const QString left = QStringLiteral("kiroda-%1-1").arg(::getpid());
    if (!PrivateNetwork::runIp({QStringLiteral("netns"), QStringLiteral("add"), left}).isEmpty())
        QSKIP("no network namespaces here (needs root)");
    Networks networks;
    QString why = networks.enter();
    if (!why.isEmpty()) {
        PrivateNetwork::runIp({QStringLiteral("netns"), QStringLiteral("delete"), left});
        QSKIP(qPrintable(why));
    }
    QCOMPARE(networks.add(0, Route::None), QString());
}

void TestEveryNetwork::eachNetworkGetsEachSlotOnce_data()
{
    QTest::addColumn<QList<int>>("up");   // networks joined and up
    QTest::addColumn<QList<int>>("down"); // networks joined, the computer's end down
    QTest::addColumn<int>("defaultVia");  // network of the default route, -1 none
    QTest::addColumn<bool>("tunnel");     // a point-to-point link holding the default route
    QTest::addColumn<int>("tunnelGets");  // datagrams out of it

    QTest::newRow("two networks, default route on the first")
        << QList<int>{0, 1} << QList<int>{} << 0 << false << 0;
    QTest::newRow("two networks, default route on the second")
        << QList<int>{0, 1} << QList<int>{} << 1 << false << 0;
    QTest::newRow("two networks, no default route")
        << QList<int>{0, 1} << QList<int>{} << -1 << false << 0;
    QTest::newRow("one network: as ever") << QList<int>{0} << QList<int>{} << 0 << false << 0;
    QTest::newRow("second network down: it gets nothing, no error")
        << QList<int>{0} << QList<int>{1} << 0 << false << 0;
    QTest::newRow("VPN tunnel holds the default route: it gets nothing")
        << QList<int>{0} << QList<int>{} << -1 << true << 0;
    // No broadcast network at all: the routing table's way, as before (one per slot).
    QTest::newRow("only a VPN tunnel: by the routing table")
        << QList<int>{} << QList<int>{} << -1 << true << 2;
}

void TestEveryNetwork::eachNetworkGetsEachSlotOnce()
{
    QFETCH(QList<int>, up);
    QFETCH(QList<int>, down);
    QFETCH(int, defaultVia);
    QFETCH(bool, tunnel);
    QFETCH(int, tunnelGets);

    Networks networks;
    QString why = networks.enter();
    for (int n : up + down) {
        if (why.isEmpty())
            why = networks.add(n, n == defaultVia ? Route::Default : Route::None);
    }
    for (int n : down) {
        if (why.isEmpty())
            why = networks.setDown(n);
    }
    if (why.isEmpty() && tunnel)
        why = networks.addTunnel(Route::Default);
    if (!why.isEmpty())
        QSKIP(qPrintable(why));

    const AsNobody::Outcome outcome = AsNobody::run([](const AsNobody::AskParent &) {
        const HostRoster roster = sampleRoster();
        UdpDatagramEndpoint endpoint;
        ScriptedMessageBoxes boxes;
        WakeSender(roster, endpoint, boxes, nullptr).Send_Range(0, 9);
        return boxes.texts();
    });
    if (!outcome.skipped.isEmpty())
        QSKIP(qPrintable(outcome.skipped));
    QVERIFY2(outcome.failure.isEmpty(), qPrintable(outcome.failure));

    QCOMPARE(outcome.result, QStringList()); // a good run shows nothing
    quint16 port = 0;
    for (int n : up)
        QCOMPARE(slotsReceived(networks.listener(n).receiveAll(), n, port), (QList<int>{3, 7}));
    for (int n : down)
        QCOMPARE(networks.listener(n).receiveAll().size(), 0);
    if (tunnel)
        QCOMPARE(networks.tunnelWakeDatagrams(), tunnelGets);
}

// A network that goes away after the command has listed the networks: the send out of it fails,
// the command ends there with the error box, and what went out before stays sent.
void TestEveryNetwork::networkLostDuringTheCommand_data()
{
    QTest::addColumn<int>("goodSends"); // before the network is lost; 0: right after the listing
    QTest::addColumn<int>("lost");
    QTest::addColumn<bool>("deleted"); // the link deleted, else taken down
    QTest::addColumn<QList<int>>("first");
    QTest::addColumn<QList<int>>("second");

    // Slots 11, 12 and 14, each out of network 0 and then network 1.
    QTest::newRow("second network's link deleted right after the listing")
        << 0 << 1 << true << QList<int>{11} << QList<int>{};
    QTest::newRow("second network's link deleted in the second slot")
        << 3 << 1 << true << QList<int>{11, 12} << QList<int>{11};
    QTest::newRow("second network taken down in the second slot")
        << 3 << 1 << false << QList<int>{11, 12} << QList<int>{11};
    QTest::newRow("first network (the default route) deleted after the first slot")
        << 2 << 0 << true << QList<int>{11} << QList<int>{11};
}

void TestEveryNetwork::networkLostDuringTheCommand()
{
    QFETCH(int, goodSends);
    QFETCH(int, lost);
    QFETCH(bool, deleted);
    QFETCH(QList<int>, first);
    QFETCH(QList<int>, second);

    Networks networks;
    QString why = networks.enter();
    if (why.isEmpty())
        why = networks.add(0, Route::Default);
    if (why.isEmpty())
        why = networks.add(1);
    if (!why.isEmpty())
        QSKIP(qPrintable(why));

    // What crossed before the loss is taken in first: the kernel may still be delivering it to
    // the far end when the link goes, and that is no fault of the sender.
    QList<WakeListener::Received> received[2];
    const auto takeIn = [&] {
        for (int n : {0, 1})
            received[n] += networks.listener(n).receiveAll();
    };
    QString lossFailure = u"never asked"_s;
    const AsNobody::Outcome outcome = AsNobody::run(
        [goodSends](const AsNobody::AskParent &askParent) {
            const HostRoster roster = sampleRoster();
            InterruptedEndpoint endpoint(goodSends, askParent); // the parent pulls the cable
            ScriptedMessageBoxes boxes;
            WakeSender(roster, endpoint, boxes, nullptr).Send_Range(10, 19);
            return boxes.texts();
        },
        [&] {
            takeIn();
            lossFailure = deleted ? networks.removeLink(lost) : networks.setDown(lost);
        });
    if (!outcome.skipped.isEmpty())
        QSKIP(qPrintable(outcome.skipped));
    QVERIFY2(outcome.failure.isEmpty(), qPrintable(outcome.failure));
    QCOMPARE(lossFailure, QString());

    QCOMPARE(outcome.result, QStringList{u"エラー"_s + QString::number(WakeError::NoRoute)});
    takeIn();
    quint16 port = 0;
    QCOMPARE(slotsReceived(received[0], 0, port), first);
    QCOMPARE(slotsReceived(received[1], 1, port), second);
}

// Three networks, a firewall rule of the computer dropping wake-ups out of the second: all 30
// computers get their datagram on the other two, and the user sees one box, after the last.
void TestEveryNetwork::refusingNetworkLeavesTheOthers()
{
    Networks networks;
    QString why = networks.enter();
    for (int n : {0, 1, 2}) {
        if (why.isEmpty())
            why = networks.add(n, n == 0 ? Route::Default : Route::None);
    }
    if (why.isEmpty())
        why = networks.refuseWakeOut(1);
    if (!why.isEmpty())
        QSKIP(qPrintable(why));

    const AsNobody::Outcome outcome = AsNobody::run([](const AsNobody::AskParent &) {
        HostRoster roster;
        for (int slot = 0; slot < SlotCount; ++slot)
            fillSlot(roster, slot, true);
        UdpDatagramEndpoint endpoint;
        ScriptedMessageBoxes boxes;
        const WakeResult result = WakeSender(roster, endpoint, boxes, nullptr).Send_Range(0, 29);
        return boxes.texts() + result.refused;
    });
    if (!outcome.skipped.isEmpty())
        QSKIP(qPrintable(outcome.skipped));
    QVERIFY2(outcome.failure.isEmpty(), qPrintable(outcome.failure));

    QCOMPARE(outcome.result, (QStringList{u"エラー"_s + QString::number(WakeError::SendRefused),
                                          Networks::device(1)}));
    QList<int> all;
    for (int slot = 0; slot < SlotCount; ++slot)
        all.append(slot);
    quint16 port = 0;
    QCOMPARE(slotsReceived(networks.listener(0).receiveAll(), 0, port), all);
    QCOMPARE(slotsReceived(networks.listener(2).receiveAll(), 2, port), all);
    QCOMPARE(networks.listener(1).receiveAll().size(), 0);
}

QTEST_GUILESS_MAIN(TestEveryNetwork)
#include "tst_everynetwork.moc"
