// Real broadcasts through the program's UDP endpoint on a computer with one network, inside
// network namespaces the test makes for itself (nothing leaves for the machine's network): the
// datagrams a listener on port 9001 at the far end of the link receives, and the error box when
// there is no route.
#include "roster/HostRoster.h"
#include "support/InterruptedEndpoint.h"
#include "support/PrivateNetwork.h"
#include "support/ScriptedMessageBoxes.h"
#include "wake/UdpDatagramEndpoint.h"
#include "wake/WakeErrors.h"
#include "wake/WakeSender.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {
QByteArray macOf(int slot)
{
    return QByteArray::fromHex("0a1b2c3d4e") + QByteArray(1, char(slot));
}

void fillSlot(HostRoster &roster, int slot, bool ticked)
{
    const QByteArray mac = macOf(slot);
    for (int j = 0; j < OctetCount; ++j)
        roster.SetOctet(slot, j, QString::fromLatin1(mac.mid(j, 1).toHex()));
    roster.SetCheck(slot, ticked);
}

using PrivateNetwork::Networks;
using PrivateNetwork::Route;

// The computer with its one network, 10.99.0.0/24 on kwake0, holding the default route.
QString enterWithOneNetwork(Networks &networks)
{
    QString why = networks.enter();
    if (why.isEmpty())
        why = networks.add(0, Route::Default);
    return why;
}
} // namespace

class TestBroadcastWire : public QObject
{
    Q_OBJECT
private slots:
    void tickedSlotsArriveInOrder_data();
    void tickedSlotsArriveInOrder();
    void routeLostMidRangeEndsTheCommand();
    void noRouteShowsTheErrorAndSendsNothing();
};

void TestBroadcastWire::tickedSlotsArriveInOrder_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QList<int>>("ticked");
    QTest::addColumn<QList<int>>("unticked"); // complete addresses that get nothing
    QTest::addColumn<QList<int>>("expected");

    QList<int> all;
    for (int i = 0; i < SlotCount; ++i)
        all.append(i);
    QTest::newRow("group 1, three ticked of four")
        << 0 << 9 << QList<int>{1, 4, 8} << QList<int>{6} << QList<int>{1, 4, 8};
    QTest::newRow("all 30") << 0 << 29 << all << QList<int>{} << all;
    QTest::newRow("group 3 of all 30 ticked") << 20 << 29 << all << QList<int>{} << all.mid(20);
}

void TestBroadcastWire::tickedSlotsArriveInOrder()
{
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QList<int>, ticked);
    QFETCH(QList<int>, unticked);
    QFETCH(QList<int>, expected);

    // Namespaces per row: nothing of an earlier row can still be on its way.
    Networks networks;
    const QString why = enterWithOneNetwork(networks);
    if (!why.isEmpty())
        QSKIP(qPrintable(why));
    QCOMPARE(PrivateNetwork::linkNames(), (QStringList{u"kwake0"_s, u"lo"_s}));

    HostRoster roster;
    for (int slot : ticked)
        fillSlot(roster, slot, true);
    for (int slot : unticked)
        fillSlot(roster, slot, false);
    UdpDatagramEndpoint endpoint;
    ScriptedMessageBoxes boxes;
    WakeSender sender(roster, endpoint, boxes, nullptr);

    sender.Send_Range(qint16(first), qint16(last));

    QCOMPARE(boxes.texts(), QStringList());
    const QList<WakeListener::Received> received = networks.listener(0).receiveAll();
    QCOMPARE(received.size(), expected.size());
    const quint16 sourcePort = received.isEmpty() ? 0 : received.first().sourcePort;
    QVERIFY(received.isEmpty() || sourcePort != 0);
    for (int n = 0; n < received.size(); ++n) {
        const WakeListener::Received &d = received[n];
        QCOMPARE(d.bytes.size(), 102);
        QCOMPARE(d.bytes.toHex(),
                 (QByteArray(6, char(0xFF)) + macOf(expected[n]).repeated(16)).toHex());
        QCOMPARE(d.destination, u"255.255.255.255"_s);
        QCOMPARE(d.source, Networks::senderAddress(0));
        QCOMPARE(d.sourcePort, sourcePort); // one socket, bound once
    }
}

void TestBroadcastWire::routeLostMidRangeEndsTheCommand()
{
    Networks networks;
    const QString why = enterWithOneNetwork(networks);
    if (!why.isEmpty())
        QSKIP(qPrintable(why));

    HostRoster roster;
    for (int slot : {11, 12, 14, 18, 19})
        fillSlot(roster, slot, true);
    // What crossed before the cut is taken in first: the kernel may still be delivering it when
    // the link goes down.
    QList<WakeListener::Received> arrived;
    QString cutFailure = u"not cut"_s;
    InterruptedEndpoint endpoint(2, [&] {
        arrived += networks.listener(0).receiveAll();
        cutFailure = networks.setDown(0);
    });
    ScriptedMessageBoxes boxes;
    WakeSender sender(roster, endpoint, boxes, nullptr);

    sender.Send_Range(10, 19);

    QCOMPARE(cutFailure, QString());
    QCOMPARE(boxes.texts(), QStringList{u"エラー"_s + QString::number(WakeError::NoRoute)});
    arrived += networks.listener(0).receiveAll();
    QList<QByteArray> received;
    for (const WakeListener::Received &d : arrived)
        received.append(d.bytes.toHex());
    const QByteArray header(6, char(0xFF));
    QCOMPARE(received, (QList<QByteArray>{(header + macOf(11).repeated(16)).toHex(),
                                          (header + macOf(12).repeated(16)).toHex()}));
}

void TestBroadcastWire::noRouteShowsTheErrorAndSendsNothing()
{
    const QString why = PrivateNetwork::enterWithLoopbackOnly();
    if (!why.isEmpty())
        QSKIP(qPrintable(why));
    QCOMPARE(PrivateNetwork::linkNames(), QStringList{u"lo"_s});

    // Beside the sender: with nothing sent there is not even the kernel's local copy.
    WakeListener listener;
    QVERIFY2(listener.error().isEmpty(), qPrintable(listener.error()));

    HostRoster roster;
    for (int slot : {2, 5, 7})
        fillSlot(roster, slot, true);
    UdpDatagramEndpoint endpoint;
    ScriptedMessageBoxes boxes;
    WakeSender sender(roster, endpoint, boxes, nullptr);

    sender.Send_Range(0, 9);

    QCOMPARE(boxes.texts(), QStringList{u"エラー"_s + QString::number(WakeError::NoRoute)});
    QCOMPARE(boxes.shown().first().request.title, u"ｴﾗｰ確認"_s);
    QCOMPARE(boxes.shown().first().request.icon, BoxIcon::Stop);
    QCOMPARE(listener.receiveAll().size(), 0);
    // The endpoint tells the same on its own, again and again: never a success.
    QList<BroadcastInterface> networks{BroadcastInterface{}};
    QCOMPARE(endpoint.ListInterfaces(networks), WakeError::None);
    QCOMPARE(networks.size(), 0); // loopback is no broadcast network
    const BroadcastInterface routed;
    QVERIFY(endpoint.SetRemoteHost(WakeSender::broadcastHost()) == WakeError::None);
    QVERIFY(endpoint.SetRemotePort(WakeSender::wakePort()) == WakeError::None);
    QCOMPARE(endpoint.SendData(QByteArray(102, 'x'), routed), WakeError::NoRoute);
    QCOMPARE(endpoint.SendData(QByteArray(102, 'x'), routed), WakeError::NoRoute);
    // A host or port that could not be set is not replaced by the one set before it.
    QCOMPARE(endpoint.SetRemoteHost(u"255.255.255.256"_s), WakeError::BadRemoteHost);
    QCOMPARE(endpoint.SendData(QByteArray(102, 'x'), routed), WakeError::BadRemoteHost);
    QVERIFY(endpoint.SetRemoteHost(WakeSender::broadcastHost()) == WakeError::None);
    QCOMPARE(endpoint.SetRemotePort(u"90010"_s), WakeError::BadRemotePort);
    QCOMPARE(endpoint.SendData(QByteArray(102, 'x'), routed), WakeError::BadRemotePort);
}

QTEST_GUILESS_MAIN(TestBroadcastWire)
#include "tst_broadcastwire.moc"
