// 経由 on the wire: an sshd the test starts on a computer of the far network (10.2.0.3, across
// the router of RoutedNetwork), with a host key and a user key the test makes and the built
// kiroda as that computer's kiroda. The program's sender runs ssh as the user nobody, with the
// test's own `-o` options; the far network's recorder shows the packet that the computer over
// there sent. Also: wakeonlan where kiroda is missing, a key that is not accepted, nobody
// listening.
#include "roster/HostRoster.h"
#include "support/AsNobody.h"
#include "support/FarSshd.h"
#include "support/RoutedNetwork.h"
#include "support/ScriptedMessageBoxes.h"
#include "wake/SshRunner.h"
#include "wake/UdpDatagramEndpoint.h"
#include "wake/WakeErrors.h"
#include "wake/WakeSender.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using RoutedNetwork::Topology;

namespace {
const QString SleepingMac = u"02:00:00:02:00:32"_s;
constexpr int Sleeping = 50;
constexpr int Gateway = 3;         // the computer over there, 10.2.0.3, with the sshd
constexpr int KirodaPort = 22;     // its PATH has kiroda
constexpr int FallbackPort = 2222; // its PATH has no kiroda: wakeonlan
constexpr int ClosedPort = 2223;   // nobody listens

QByteArray macOf(int slot)
{
    return QByteArray::fromHex("0a1b2c3d4e") + QByteArray(1, char(slot));
}

struct Woken
{
    QStringList boxes;
    QStringList relayed;
};

// Wakes slot 0 (its 経由 set) as nobody, through ssh with the options.
Woken wakeAsNobody(const QStringList &sshOptions, const ReachTexts &reach)
{
    HostRoster roster;
    const QByteArray mac = macOf(0);
    for (int j = 0; j < OctetCount; ++j)
        roster.SetOctet(0, j, QString::fromLatin1(mac.mid(j, 1).toHex()));
    roster.SetCheck(0, true);
    roster.SetReach(0, reach);
    const AsNobody::Outcome outcome = AsNobody::run([&](const AsNobody::AskParent &) {
        UdpDatagramEndpoint endpoint;
        ScriptedMessageBoxes boxes;
        OpenSshRunner ssh(sshOptions);
        QStringList lines;
        WakeSender sender(roster, endpoint, boxes, nullptr,
                          {.ssh = &ssh, .relay = [&lines](int, const QString &, const QString &l) {
                               lines.append(l);
                           }});
        sender.Send_Range(0, 0);
        return QStringList{boxes.texts().join(u',')} + lines;
    });
    if (!outcome.skipped.isEmpty())
        return {{u"skipped: "_s + outcome.skipped}, {}};
    if (!outcome.failure.isEmpty() || outcome.result.isEmpty())
        return {{u"failed: "_s + outcome.failure}, {}};
    return {outcome.result[0].split(u',', Qt::SkipEmptyParts), outcome.result.mid(1)};
}

QString describe(const QList<FrameRecorder::Datagram> &got)
{
    QStringList lines;
    for (const auto &d : got)
        lines.append(QStringLiteral("%1 %2:%3 from %4, %5")
                         .arg(d.linkDestination, d.destination)
                         .arg(d.port)
                         .arg(d.source, QString::fromLatin1(d.payload.toHex())));
    return lines.join(u'\n');
}
} // namespace

class TestSshWire : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void theComputerOverThereSends();
    void wakeonlanWhereKirodaIsMissing();
    void aKeyNotAcceptedIsRefused();
    void nobodyListeningIsUnreachable();

private:
    Topology m_net;
    FarSshd m_sshd{RoutedNetwork::farAddress(Gateway)};
    QString m_skip;
};

void TestSshWire::initTestCase()
{
    m_skip = m_sshd.prepare();
    if (m_skip.isEmpty())
        m_skip = m_net.enter();
    if (m_skip.isEmpty())
        m_skip = m_net.addFarHost(Sleeping, SleepingMac, false, true);
    if (m_skip.isEmpty())
        m_skip = m_net.addFarHost(Gateway, QString(), true, false);
    if (m_skip.isEmpty())
        m_skip = m_sshd.start(m_net.farNamespace(Gateway), KirodaPort,
                              m_sshd.binDir() + u':' + m_sshd.toolsDir());
    if (m_skip.isEmpty() && QFileInfo::exists(u"/usr/bin/wakeonlan"_s))
        m_skip = m_sshd.start(m_net.farNamespace(Gateway), FallbackPort, m_sshd.toolsDir());
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
}

void TestSshWire::init()
{
    // Nothing of an earlier case is counted for this one.
    m_net.recorder(Sleeping).receiveAll(100);
}

void TestSshWire::theComputerOverThereSends()
{
    const QString via = u"root@"_s + RoutedNetwork::farAddress(Gateway);
    const Woken woken =
        wakeAsNobody(m_sshd.options(KirodaPort), {QString(), QString(), QString(), QString(), via});

    QCOMPARE(woken.boxes, QStringList());
    // The far kiroda's own line, relayed.
    QVERIFY2(woken.relayed.contains(u"sent\t\t0A-1B-2C-3D-4E-00\teth0"_s),
             qPrintable(woken.relayed.join(u'\n')));
    // Its broadcast on its own network, which the far recorder sees.
    const QByteArray packet = QByteArray(6, char(0xFF)) + macOf(0).repeated(16);
    QCOMPARE(describe(m_net.recorder(Sleeping).receive(1)),
             QStringLiteral("ff:ff:ff:ff:ff:ff 255.255.255.255:9001 from 10.2.0.3, %1")
                 .arg(QString::fromLatin1(packet.toHex())));
}

void TestSshWire::wakeonlanWhereKirodaIsMissing()
{
    if (!QFileInfo::exists(u"/usr/bin/wakeonlan"_s))
        QSKIP("wakeonlan is not installed (make bench installs it)");
    const QString via = u"root@"_s + RoutedNetwork::farAddress(Gateway);
    const Woken woken =
        wakeAsNobody(m_sshd.options(FallbackPort), {QString(), u"9"_s, QString(), QString(), via});

    QCOMPARE(woken.boxes, QStringList());
    QVERIFY2(woken.relayed.contains(
                 u"kiroda-relay: kiroda is not installed here; sending with wakeonlan"_s),
             qPrintable(woken.relayed.join(u'\n')));
    const QList<FrameRecorder::Datagram> got = m_net.recorder(Sleeping).receive(1);
    QCOMPARE(got.size(), 1);
    QCOMPARE(got[0].port, quint16(9));
    QCOMPARE(got[0].source, RoutedNetwork::farAddress(Gateway));
    QCOMPARE(got[0].payload, QByteArray(6, char(0xFF)) + macOf(0).repeated(16));
}

void TestSshWire::aKeyNotAcceptedIsRefused()
{
    const QString via = u"root@"_s + RoutedNetwork::farAddress(Gateway);
    const Woken woken = wakeAsNobody(m_sshd.options(KirodaPort, u"otherkey"_s),
                                     {QString(), QString(), QString(), QString(), via});
    QCOMPARE(woken.boxes, QStringList{u"エラー"_s + QString::number(WakeError::SshRefused)});
    QCOMPARE(describe(m_net.recorder(Sleeping).receiveAll()), QString());
}

void TestSshWire::nobodyListeningIsUnreachable()
{
    const QString via = u"root@"_s + RoutedNetwork::farAddress(Gateway);
    const Woken woken =
        wakeAsNobody(m_sshd.options(ClosedPort), {QString(), QString(), QString(), QString(), via});
    QCOMPARE(woken.boxes, QStringList{u"エラー"_s + QString::number(WakeError::SshUnreachable)});
    QVERIFY2(woken.relayed.join(u'\n').contains(u"Connection refused"_s),
             qPrintable(woken.relayed.join(u'\n')));
}

QTEST_GUILESS_MAIN(TestSshWire)
#include "tst_sshwire.moc"
