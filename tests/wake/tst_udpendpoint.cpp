// The program's UDP endpoint: which remote host and port texts it takes. Nothing is sent here.
// (Sending is tested on the wire, in namespaces of the tests' own: tst_broadcastwire,
// tst_everynetwork.)
#include "wake/UdpDatagramEndpoint.h"
#include "wake/WakeErrors.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;

// Feeds texts to UdpDatagramEndpoint's two setters and compares the error code each returns.
// QtTest calls a _data slot first, then the slot of the same name once per row, so the columns
// added in one must match the QFETCH lines of the other in name and type. Each row gets an
// endpoint of its own, so nothing set by an earlier row can change a result.
class TestUdpEndpoint : public QObject
{
    Q_OBJECT
private slots:
    void remoteHost_data();
    void remoteHost();
    void remotePort_data();
    void remotePort();
};

void TestUdpEndpoint::remoteHost_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("result");
    QTest::newRow("limited broadcast") << u"255.255.255.255"_s << WakeError::None;
    QTest::newRow("subnet broadcast") << u"192.168.1.255"_s << WakeError::None;
    QTest::newRow("empty") << QString() << WakeError::BadRemoteHost;
    QTest::newRow("octet above 255") << u"255.255.255.256"_s << WakeError::BadRemoteHost;
    QTest::newRow("IPv6 address") << u"ff02::1"_s << WakeError::BadRemoteHost;
    QTest::newRow("host name") << u"wake.example"_s << WakeError::BadRemoteHost;
    // The rows with %lo need an interface of that name, which is the loopback on Linux. With its
    // link named ff02::1 is taken, while the same address without one is refused above.
    QTest::newRow("all nodes of loopback") << u"ff02::1%lo"_s << WakeError::None;
    QTest::newRow("link-local on loopback") << u"fe80::1%lo"_s << WakeError::None;
    QTest::newRow("global with a link") << u"2001:db8::1%lo"_s << WakeError::None;
    // The text is well formed but names no interface of the machine, so the result is NetworkDown
    // and not BadRemoteHost.
    QTest::newRow("link of no interface") << u"ff02::1%kiroda-none"_s << WakeError::NetworkDown;
    QTest::newRow("link longer than any interface name")
        << u"ff02::1%lo-and-a-longer-name"_s << WakeError::NetworkDown;
    QTest::newRow("link left empty") << u"ff02::1%"_s << WakeError::BadRemoteHost;
    QTest::newRow("three parts") << u"255.255.255"_s << WakeError::BadRemoteHost;
    QTest::newRow("blank after") << u"255.255.255.255 "_s << WakeError::BadRemoteHost;
    QTest::newRow("NUL and more after the address")
        << (u"255.255.255.255"_s + QChar(0) + u"1"_s) << WakeError::BadRemoteHost;
    // Unicode counts these as decimal digits, so a check with QChar::isDigit would let them
    // through.
    QTest::newRow("full-width digits")
        << u"２５５.２５５.２５５.２５５"_s << WakeError::BadRemoteHost;
}

void TestUdpEndpoint::remoteHost()
{
    QFETCH(QString, host);
    QFETCH(int, result);
    UdpDatagramEndpoint endpoint;
    QCOMPARE(endpoint.SetRemoteHost(host), result);
}

void TestUdpEndpoint::remotePort_data()
{
    QTest::addColumn<QString>("port");
    QTest::addColumn<int>("result");
    QTest::newRow("9001") << u"9001"_s << WakeError::None;
    QTest::newRow("highest port") << u"65535"_s << WakeError::None;
    QTest::newRow("empty") << QString() << WakeError::BadRemotePort;
    QTest::newRow("zero") << u"0"_s << WakeError::BadRemotePort;
    QTest::newRow("above 65535") << u"65536"_s << WakeError::BadRemotePort;
    QTest::newRow("negative") << u"-1"_s << WakeError::BadRemotePort;
    QTest::newRow("blank before") << u" 9001"_s << WakeError::BadRemotePort;
    // 0x2329 is 9001, a port in range: it is the notation that is refused.
    QTest::newRow("hexadecimal") << u"0x2329"_s << WakeError::BadRemotePort;
    QTest::newRow("not a number") << u"wol"_s << WakeError::BadRemotePort;
}

void TestUdpEndpoint::remotePort()
{
    QFETCH(QString, port);
    QFETCH(int, result);
    UdpDatagramEndpoint endpoint;
    QCOMPARE(endpoint.SetRemotePort(port), result);
}

QTEST_GUILESS_MAIN(TestUdpEndpoint)
#include "tst_udpendpoint.moc"
