// Real broadcasts through the program's UDP endpoint, inside a network namespace the test makes
// for itself (nothing leaves for the machine's network): the datagrams a listener on port 9001
// receives, and the error box when there is no route.
#include "roster/HostRoster.h"
#include "support/PrivateNetwork.h"
#include "support/ScriptedMessageBoxes.h"
#include "wake/UdpDatagramEndpoint.h"
#include "wake/WakeErrors.h"
#include "wake/WakeSender.h"

#include <QNetworkDatagram>
#include <QtTest>
#include <QUdpSocket>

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

// Everything that arrives until the line has been quiet for a while.
QList<QNetworkDatagram> receiveAll(QUdpSocket &listener)
{
    QList<QNetworkDatagram> received;
    while (listener.hasPendingDatagrams() || listener.waitForReadyRead(500)) {
        while (listener.hasPendingDatagrams())
            received.append(listener.receiveDatagram());
    }
    return received;
}

// The program's endpoint, with the route to the broadcast address taken away after a number of
// good sends, as when a cable is pulled in the middle of a command.
class RouteCuttingEndpoint final : public DatagramEndpoint
{
public:
    explicit RouteCuttingEndpoint(int goodSends) : m_goodSends(goodSends) {}
    int SetRemoteHost(const QString &host) override { return m_real.SetRemoteHost(host); }
    int SetRemotePort(const QString &port) override { return m_real.SetRemotePort(port); }
    int SendData(const QByteArray &datagram) override
    {
        const int result = m_real.SendData(datagram);
        if (result == WakeError::None && --m_goodSends == 0)
            cutFailure = PrivateNetwork::cutBroadcastRoute();
        return result;
    }
    QString cutFailure;

private:
    UdpDatagramEndpoint m_real;
    int m_goodSends;
};

bool listenOnWakePort(QUdpSocket &listener)
{
    return listener.bind(QHostAddress::AnyIPv4, 9001,
                         QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint);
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

    // A namespace per row: nothing of an earlier row can still be on its way.
    const QString why = PrivateNetwork::enterWithBroadcastRoute();
    if (!why.isEmpty())
        QSKIP(qPrintable(why));
    QCOMPARE(PrivateNetwork::linkNames(), (QStringList{u"kwake0"_s, u"kwake1"_s, u"lo"_s}));

    QUdpSocket listener;
    QVERIFY2(listenOnWakePort(listener), qPrintable(listener.errorString()));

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
    const QList<QNetworkDatagram> received = receiveAll(listener);
    QCOMPARE(received.size(), expected.size());
    const quint16 sourcePort = received.isEmpty() ? 0 : received.first().senderPort();
    QVERIFY(received.isEmpty() || sourcePort != 0);
    for (int n = 0; n < received.size(); ++n) {
        const QNetworkDatagram &d = received[n];
        QCOMPARE(d.data().size(), 102);
        QCOMPARE(d.data().toHex(),
                 (QByteArray(6, char(0xFF)) + macOf(expected[n]).repeated(16)).toHex());
        QCOMPARE(d.destinationAddress(), QHostAddress(u"255.255.255.255"_s));
        QCOMPARE(d.destinationPort(), 9001);
        QCOMPARE(d.senderAddress(),
                 QHostAddress(QString::fromLatin1(PrivateNetwork::SenderAddress)));
        QCOMPARE(d.senderPort(), sourcePort); // one socket, bound once
    }
}

void TestBroadcastWire::routeLostMidRangeEndsTheCommand()
{
    const QString why = PrivateNetwork::enterWithBroadcastRoute();
    if (!why.isEmpty())
        QSKIP(qPrintable(why));
    QUdpSocket listener;
    QVERIFY2(listenOnWakePort(listener), qPrintable(listener.errorString()));

    HostRoster roster;
    for (int slot : {11, 12, 14, 18, 19})
        fillSlot(roster, slot, true);
    RouteCuttingEndpoint endpoint(2);
    ScriptedMessageBoxes boxes;
    WakeSender sender(roster, endpoint, boxes, nullptr);

    sender.Send_Range(10, 19);

    QCOMPARE(endpoint.cutFailure, QString());
    QCOMPARE(boxes.texts(), QStringList{u"エラー"_s + QString::number(WakeError::NoRoute)});
    QList<QByteArray> received;
    for (const QNetworkDatagram &d : receiveAll(listener))
        received.append(d.data().toHex());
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

    QUdpSocket listener;
    QVERIFY2(listenOnWakePort(listener), qPrintable(listener.errorString()));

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
    QCOMPARE(receiveAll(listener).size(), 0);
    // The endpoint tells the same on its own, again and again: never a success.
    QVERIFY(endpoint.SetRemoteHost(WakeSender::broadcastHost()) == WakeError::None);
    QVERIFY(endpoint.SetRemotePort(WakeSender::wakePort()) == WakeError::None);
    QCOMPARE(endpoint.SendData(QByteArray(102, 'x')), WakeError::NoRoute);
    QCOMPARE(endpoint.SendData(QByteArray(102, 'x')), WakeError::NoRoute);
    // A host or port that could not be set is not replaced by the one set before it.
    QCOMPARE(endpoint.SetRemoteHost(u"255.255.255.256"_s), WakeError::BadRemoteHost);
    QCOMPARE(endpoint.SendData(QByteArray(102, 'x')), WakeError::BadRemoteHost);
    QVERIFY(endpoint.SetRemoteHost(WakeSender::broadcastHost()) == WakeError::None);
    QCOMPARE(endpoint.SetRemotePort(u"90010"_s), WakeError::BadRemotePort);
    QCOMPARE(endpoint.SendData(QByteArray(102, 'x')), WakeError::BadRemotePort);
}

QTEST_GUILESS_MAIN(TestBroadcastWire)
#include "tst_broadcastwire.moc"
