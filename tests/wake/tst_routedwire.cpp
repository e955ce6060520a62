// Wake-ups that cross a router, on the wire: this computer on 10.1.0.0/24, a router, a far
// network 10.2.0.0/24 with a recorder at a far computer's link (RoutedNetwork), and an IPv6-only
// link. The program's endpoint and sender do the work as the user nobody; the recorder says what
// arrived over there: the link-layer and IP destination, the port and the bytes. Last, the
// built kiroda --wake with a reach in its settings file.
#include "roster/HostRoster.h"
#include "support/AsNobody.h"
#include "support/ReachableCopy.h"
#include "support/RoutedNetwork.h"
#include "support/ScriptedMessageBoxes.h"
#include "wake/UdpDatagramEndpoint.h"
#include "wake/WakeErrors.h"
#include "wake/WakeSender.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using RoutedNetwork::Topology;

namespace {
const QString SleepingMac = u"02:00:00:02:00:32"_s;
constexpr int Sleeping = 50; // far computer 10.2.0.50, asleep: no address of its own

QByteArray macOf(int slot)
{
    return QByteArray::fromHex("0a1b2c3d4e") + QByteArray(1, char(slot));
}
QByteArray packetFor(int slot)
{
    return QByteArray(6, char(0xFF)) + macOf(slot).repeated(16);
}

void fillSlot(HostRoster &roster, int slot, const ReachTexts &reach)
{
    const QByteArray mac = macOf(slot);
    for (int j = 0; j < OctetCount; ++j)
        roster.SetOctet(slot, j, QString::fromLatin1(mac.mid(j, 1).toHex()));
    roster.SetCheck(slot, true);
    roster.SetReach(slot, reach);
}

// The routed topology with the sleeping computer's recorder on the far network.
QString setUp(Topology &net, bool routerKnowsSleeper = false)
{
    QString why = net.enter();
    if (why.isEmpty())
        why = net.addFarHost(Sleeping, SleepingMac, false, true);
    // A static entry on the router: unicast reaches a computer that answers no ARP.
    if (why.isEmpty() && routerKnowsSleeper)
        why = net.routerNeighbour(RoutedNetwork::farAddress(Sleeping), SleepingMac);
    return why;
}

// Wakes slots 0..29 of the roster as nobody: the boxes the user would have seen.
QStringList wakeAsNobody(const HostRoster &roster)
{
    const AsNobody::Outcome outcome = AsNobody::run([&](const AsNobody::AskParent &) {
        UdpDatagramEndpoint endpoint;
        ScriptedMessageBoxes boxes;
        WakeSender sender(roster, endpoint, boxes, nullptr);
        sender.Send_Range(0, 29);
        return boxes.texts().isEmpty() ? QStringList{u"no box"_s} : boxes.texts();
    });
    if (!outcome.skipped.isEmpty())
        return {u"skipped: "_s + outcome.skipped};
    if (!outcome.failure.isEmpty())
        return {u"failed: "_s + outcome.failure};
    return outcome.result;
}
} // namespace

class TestRoutedWire : public QObject
{
    Q_OBJECT
private slots:
    void directedBroadcastArrivesAsLinkBroadcast();
    void unicastReachesASleepingComputer();
    void portsAndRepeatsOnTheWire();
    void passwordIsTheLastSixBytes();
    void allNodesReachesAnIpv6OnlyLink();
    void aDefaultComputerStaysOnItsOwnNetwork();
    void noRouteToTheAddressFailsThatComputerAlone();
    void kirodaWakeTakesTheStoredReach();
};

void TestRoutedWire::directedBroadcastArrivesAsLinkBroadcast()
{
    Topology net;
    const QString why = setUp(net);
    if (!why.isEmpty())
        QSKIP(qPrintable(why));
    HostRoster roster;
    fillSlot(roster, 4, {u"10.2.0.15/24"_s});

    QCOMPARE(wakeAsNobody(roster), QStringList{u"no box"_s});

    const QList<FrameRecorder::Datagram> got = net.recorder(Sleeping).receive(1);
    QCOMPARE(FrameRecorder::described(got),
             QStringList{u"ff:ff:ff:ff:ff:ff 10.2.0.255:9001 from 10.1.0.1, 102 bytes"_s});
    QCOMPARE(got.first().payload, packetFor(4));
    QCOMPARE(FrameRecorder::described(net.recorder(Sleeping).receiveAll()), QStringList());
}

void TestRoutedWire::unicastReachesASleepingComputer()
{
    Topology net;
    const QString why = setUp(net, true);
    if (!why.isEmpty())
        QSKIP(qPrintable(why));
    HostRoster roster;
    fillSlot(roster, 7, {RoutedNetwork::farAddress(Sleeping)});

    QCOMPARE(wakeAsNobody(roster), QStringList{u"no box"_s});

    const QList<FrameRecorder::Datagram> got = net.recorder(Sleeping).receive(1);
    QCOMPARE(FrameRecorder::described(got),
             QStringList{u"02:00:00:02:00:32 10.2.0.50:9001 from 10.1.0.1, 102 bytes"_s});
    QCOMPARE(got.first().payload, packetFor(7));
}

void TestRoutedWire::portsAndRepeatsOnTheWire()
{
    Topology net;
    const QString why = setUp(net, true);
    if (!why.isEmpty())
        QSKIP(qPrintable(why));
    HostRoster roster;
    fillSlot(roster, 0, {u"10.2.0.15/24"_s, u"9"_s});
    fillSlot(roster, 1, {RoutedNetwork::farAddress(Sleeping), u"7"_s});
    fillSlot(roster, 2, {u"10.2.0.15/24"_s, QString(), u"3"_s});

    QCOMPARE(wakeAsNobody(roster), QStringList{u"no box"_s});

    // The repeats come 100 ms apart, after the first sends of all three.
    QList<FrameRecorder::Datagram> got = net.recorder(Sleeping).receive(5);
    got += net.recorder(Sleeping).receiveAll();
    QCOMPARE(FrameRecorder::described(got),
             (QStringList{
                 u"ff:ff:ff:ff:ff:ff 10.2.0.255:9 from 10.1.0.1, 102 bytes"_s,
                 u"02:00:00:02:00:32 10.2.0.50:7 from 10.1.0.1, 102 bytes"_s,
                 u"ff:ff:ff:ff:ff:ff 10.2.0.255:9001 from 10.1.0.1, 102 bytes"_s,
                 u"ff:ff:ff:ff:ff:ff 10.2.0.255:9001 from 10.1.0.1, 102 bytes"_s,
                 u"ff:ff:ff:ff:ff:ff 10.2.0.255:9001 from 10.1.0.1, 102 bytes"_s,
             }));
    QCOMPARE(got[0].payload, packetFor(0));
    QCOMPARE(got[1].payload, packetFor(1));
    for (int n = 2; n < 5; ++n)
        QCOMPARE(got[n].payload, packetFor(2));
}

void TestRoutedWire::passwordIsTheLastSixBytes()
{
    Topology net;
    const QString why = setUp(net);
    if (!why.isEmpty())
        QSKIP(qPrintable(why));
    HostRoster roster;
    fillSlot(roster, 3, {u"10.2.0.15/24"_s, u"9"_s, QString(), u"01-23-45-67-89-AB"_s});

    QCOMPARE(wakeAsNobody(roster), QStringList{u"no box"_s});

    const QList<FrameRecorder::Datagram> got = net.recorder(Sleeping).receive(1);
    QCOMPARE(FrameRecorder::described(got),
             QStringList{u"ff:ff:ff:ff:ff:ff 10.2.0.255:9 from 10.1.0.1, 108 bytes"_s});
    QCOMPARE(got.first().payload, packetFor(3) + QByteArray::fromHex("0123456789ab"));

    // Wireshark's dissector reads the same password, where tshark is installed.
    const QString tshark = QStandardPaths::findExecutable(u"tshark"_s);
    if (tshark.isEmpty()) {
        qInfo("tshark is not installed: the password was checked by its bytes only");
        return;
    }
    QTemporaryDir dir;
    QFile capture(dir.filePath(u"wake.pcap"_s));
    QVERIFY(capture.open(QIODevice::WriteOnly));
    capture.write(FrameRecorder::pcap(got));
    capture.close();
    QProcess dissect;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"HOME"_s, dir.path()); // its preferences, not the user's
    dissect.setProcessEnvironment(environment);
    // The decoded line: the field wol.passwd itself holds the first bytes of the password's
    // text in tshark 4.0, not the password.
    dissect.start(tshark, {u"-n"_s, u"-r"_s, capture.fileName(), u"-T"_s, u"fields"_s, u"-e"_s,
                           u"_ws.col.Protocol"_s, u"-e"_s, u"_ws.col.Info"_s});
    QVERIFY(dissect.waitForFinished(60000));
    QCOMPARE(QString::fromLatin1(dissect.readAllStandardOutput()).trimmed(),
             u"WOL\tMagicPacket for 0a:1b:2c:3d:4e:03, password 01:23:45:67:89:ab"_s);
}

void TestRoutedWire::allNodesReachesAnIpv6OnlyLink()
{
    Topology net;
    QString why = net.enter();
    if (why.isEmpty())
        why = net.addIpv6Link();
    if (!why.isEmpty())
        QSKIP(qPrintable(why));
    HostRoster roster;
    fillSlot(roster, 9, {u"ff02::1%"_s + Topology::ipv6Device(), u"9"_s});

    QCOMPARE(wakeAsNobody(roster), QStringList{u"no box"_s});

    const QList<FrameRecorder::Datagram> got = net.recorder(-1).receive(1);
    QCOMPARE(FrameRecorder::described(got),
             QStringList{u"33:33:00:00:00:01 ff02::1:9 from fe80::1, 102 bytes"_s});
    QCOMPARE(got.first().payload, packetFor(9));
}

void TestRoutedWire::aDefaultComputerStaysOnItsOwnNetwork()
{
    // Nothing set: the design's broadcast out of this computer's own network, which no router
    // forwards; the computer with a reach beside it crosses.
    Topology net;
    const QString why = setUp(net);
    if (!why.isEmpty())
        QSKIP(qPrintable(why));
    HostRoster roster;
    fillSlot(roster, 0, {});
    fillSlot(roster, 1, {u"10.2.0.15/24"_s});

    QCOMPARE(wakeAsNobody(roster), QStringList{u"no box"_s});

    const QList<FrameRecorder::Datagram> got = net.recorder(Sleeping).receiveAll();
    QCOMPARE(FrameRecorder::described(got),
             QStringList{u"ff:ff:ff:ff:ff:ff 10.2.0.255:9001 from 10.1.0.1, 102 bytes"_s});
    QCOMPARE(got.first().payload, packetFor(1));
}

void TestRoutedWire::noRouteToTheAddressFailsThatComputerAlone()
{
    // No IPv6 route leads to a global address: that computer fails with its own number, the
    // one after it is still woken.
    Topology net;
    QString why = setUp(net);
    if (why.isEmpty() && !QFileInfo::exists(u"/proc/sys/net/ipv6"_s))
        why = u"IPv6 is turned off on this machine"_s;
    if (!why.isEmpty())
        QSKIP(qPrintable(why));
    HostRoster roster;
    fillSlot(roster, 0, {u"2001:db8::50"_s});
    fillSlot(roster, 1, {u"10.2.0.15/24"_s});

    QCOMPARE(wakeAsNobody(roster),
             QStringList{u"エラー"_s + QString::number(WakeError::NoRouteToAddress)});
    QCOMPARE(FrameRecorder::described(net.recorder(Sleeping).receive(1)),
             QStringList{u"ff:ff:ff:ff:ff:ff 10.2.0.255:9001 from 10.1.0.1, 102 bytes"_s});
}

void TestRoutedWire::kirodaWakeTakesTheStoredReach()
{
    // The command line, as a script runs it: the reach comes from the settings file.
    Topology net;
    QString why = setUp(net);
    if (why.isEmpty() && !QFileInfo::exists(QStringLiteral(KIRODA_RUNTIME_DIR "/kiroda")))
        why = u"the program is not built"_s;
    // Reachable by nobody wherever the tree is (its folders may be closed to others).
    const QString program = why.isEmpty() ? ReachableCopy::program(&why) : QString();
    if (!why.isEmpty())
        QSKIP(qPrintable(why));
    QTemporaryDir config;
    QVERIFY(QDir().mkpath(config.filePath(u"KIRODA"_s)));
    QFile file(config.filePath(u"KIRODA/KIRODA.ini"_s));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Computer_Name]\nOptCompOn(5)=1\nOptCompName(5)=far-pc\n[MAC_Address]\n"
               "OptMAC_Add(0,5)=0a\nOptMAC_Add(1,5)=1b\nOptMAC_Add(2,5)=2c\n"
               "OptMAC_Add(3,5)=3d\nOptMAC_Add(4,5)=4e\nOptMAC_Add(5,5)=05\n"
               "[Destination]\nOptDestAddr(5)=10.2.0.15/24\nOptDestPort(5)=9\n");
    file.close();
    // nobody's own folder and file, as a user's settings are.
    for (const QString &path : {config.path(), config.filePath(u"KIRODA"_s), file.fileName()})
        QVERIFY(::chown(QFile::encodeName(path).constData(), 65534, 65534) == 0);

    const AsNobody::Outcome outcome = AsNobody::run([&](const AsNobody::AskParent &) {
        QProcess kiroda;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"XDG_CONFIG_HOME"_s, config.path());
        environment.insert(u"LC_ALL"_s, u"C"_s);
        kiroda.setProcessEnvironment(environment);
        kiroda.start(program, {u"--wake"_s, u"far-pc"_s});
        kiroda.waitForFinished(30000);
        return QStringList{QString::number(kiroda.exitCode()),
                           QString::fromUtf8(kiroda.readAllStandardOutput()).trimmed(),
                           QString::fromUtf8(kiroda.readAllStandardError()).trimmed()};
    });
    if (!outcome.skipped.isEmpty())
        QSKIP(qPrintable(outcome.skipped));
    QCOMPARE(outcome.failure, QString());
    QCOMPARE(outcome.result,
             (QStringList{u"0"_s, u"sent\tfar-pc\t0A-1B-2C-3D-4E-05\t-"_s, QString()}));
    const QList<FrameRecorder::Datagram> got = net.recorder(Sleeping).receive(1);
    QCOMPARE(FrameRecorder::described(got),
             QStringList{u"ff:ff:ff:ff:ff:ff 10.2.0.255:9 from 10.1.0.1, 102 bytes"_s});
    QCOMPARE(got.first().payload, packetFor(5));
}

QTEST_GUILESS_MAIN(TestRoutedWire)
#include "tst_routedwire.moc"
