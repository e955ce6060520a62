// 経由 on the wire: an sshd the test starts on a computer of the far network (10.2.0.3, across
// the router of RoutedNetwork), with a host key and a user key the test makes and the built
// kiroda as that computer's kiroda. The program's sender runs ssh as the user nobody, with the
// test's own `-o` options; the far network's recorder shows the packet that the computer over
// there sent. Also: wakeonlan where kiroda is missing, a key that is not accepted, nobody
// listening.
#include "roster/HostRoster.h"
#include "support/AsNobody.h"
#include "support/RoutedNetwork.h"
#include "support/ScriptedMessageBoxes.h"
#include "wake/SshRunner.h"
#include "wake/UdpDatagramEndpoint.h"
#include "wake/WakeErrors.h"
#include "wake/WakeSender.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using RoutedNetwork::Topology;

namespace {
const QString SleepingMac = u"02:00:00:02:00:32"_s;
constexpr int Sleeping = 50;
constexpr int Gateway = 3; // the computer over there, 10.2.0.3, with the sshd
constexpr uid_t Nobody = 65534;
constexpr int KirodaPort = 22;     // its PATH has kiroda
constexpr int FallbackPort = 2222; // its PATH has no kiroda: wakeonlan
constexpr int ClosedPort = 2223;   // nobody listens

QByteArray macOf(int slot)
{
    return QByteArray::fromHex("0a1b2c3d4e") + QByteArray(1, char(slot));
}

// Runs a program to its end; empty on success, else what went wrong.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("%1 failed: %2%3")
            .arg(program, process.errorString(),
                 QString::fromLocal8Bit(process.readAllStandardError()));
    return {};
}

bool writeFile(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

// The far computer's sshd: its keys, its configuration and the process, in the test's folder.
class FarSshd
{
public:
    ~FarSshd()
    {
        for (QProcess *process : m_daemons) {
            process->kill(); // ours, by its id
            process->waitForFinished(5000);
            delete process;
        }
    }

    // Keys and configuration; empty on success, else why the test cannot run.
    QString prepare()
    {
        for (const QString &program :
             {u"/usr/sbin/sshd"_s, u"/usr/bin/ssh"_s, u"/usr/bin/ssh-keygen"_s})
            if (!QFileInfo::exists(program))
                return program + u" is not installed (scripts/install-deps.sh installs "
                                 "openssh-server and openssh-client)"_s;
        if (::geteuid() != 0)
            return u"an sshd that logs in needs root"_s;
        if (!QFileInfo::exists(QStringLiteral(KIRODA_RUNTIME_DIR "/kiroda")))
            return u"the program is not built"_s;
        // sshd's privilege separation folder, as its package's service makes it.
        if (!QDir().mkpath(u"/run/sshd"_s))
            return u"cannot make /run/sshd"_s;
        if (!m_dir.isValid())
            return u"no temporary folder"_s;
        // nobody must reach its own folder of keys inside.
        ::chmod(QFile::encodeName(m_dir.path()).constData(), 0711);
        const QString client = clientDir();
        QDir().mkpath(client);
        QDir().mkpath(m_dir.filePath(u"bin"_s));
        QDir().mkpath(m_dir.filePath(u"config"_s));
        QFile::link(QStringLiteral(KIRODA_RUNTIME_DIR "/kiroda"), m_dir.filePath(u"bin/kiroda"_s));
        for (const QString &key :
             {m_dir.filePath(u"hostkey"_s), client + u"/userkey"_s, client + u"/otherkey"_s}) {
            const QString failure =
                run(u"/usr/bin/ssh-keygen"_s, {u"-q"_s, u"-t"_s, u"ed25519"_s, u"-N"_s, QString(),
                                               u"-C"_s, u"kiroda-test"_s, u"-f"_s, key});
            if (!failure.isEmpty())
                return failure;
        }
        QFile hostPublic(m_dir.filePath(u"hostkey.pub"_s));
        QFile userPublic(client + u"/userkey.pub"_s);
        if (!hostPublic.open(QIODevice::ReadOnly) || !userPublic.open(QIODevice::ReadOnly))
            return u"the keys were not made"_s;
        const QByteArray hostLine = hostPublic.readAll().trimmed();
        QByteArray known;
        // Port 22 is named by the address alone, another port as [address]:port.
        const QString gateway = RoutedNetwork::farAddress(Gateway);
        for (const QString &name :
             {gateway, QStringLiteral("[%1]:%2").arg(gateway).arg(FallbackPort)})
            known += name.toLatin1() + ' ' + hostLine + '\n';
        if (!writeFile(client + u"/known_hosts"_s, known) ||
            !writeFile(m_dir.filePath(u"authorized_keys"_s), userPublic.readAll()))
            return u"cannot write the key files"_s;
        // The client's files are nobody's own, as ssh wants a key file to be.
        for (const QString &file : QDir(client).entryList(QDir::Files))
            ::chown(QFile::encodeName(client + u'/' + file).constData(), Nobody, Nobody);
        ::chown(QFile::encodeName(client).constData(), Nobody, Nobody);
        ::chmod(QFile::encodeName(client).constData(), 0700);
        return {};
    }

    // An sshd on the far computer at port, whose sessions have PATH as given.
    QString start(const QString &farNamespace, int port, const QString &path)
    {
        const QString config = m_dir.filePath(QStringLiteral("sshd_config_%1").arg(port));
        const QString text = QStringLiteral("ListenAddress %1:%2\n"
                                            "HostKey %3/hostkey\n"
                                            "PidFile none\n"
                                            "UsePAM no\n"
                                            "StrictModes no\n"
                                            "PermitRootLogin prohibit-password\n"
                                            "AuthorizedKeysFile %3/authorized_keys\n"
                                            "PasswordAuthentication no\n"
                                            "KbdInteractiveAuthentication no\n"
                                            "SetEnv PATH=%4 XDG_CONFIG_HOME=%3/config\n")
                                 .arg(RoutedNetwork::farAddress(Gateway))
                                 .arg(port)
                                 .arg(m_dir.path(), path);
        if (!writeFile(config, text.toUtf8()))
            return u"cannot write the sshd configuration"_s;
        auto *sshd = new QProcess;
        m_daemons.append(sshd);
        // Its log is kept, and said when it does not come up.
        sshd->setProcessChannelMode(QProcess::MergedChannels);
        sshd->start(u"ip"_s, {u"netns"_s, u"exec"_s, farNamespace, u"/usr/sbin/sshd"_s, u"-D"_s,
                              u"-e"_s, u"-f"_s, config});
        QByteArray log;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 5000 && !log.contains("Server listening on")) {
            if (!sshd->waitForReadyRead(200) && sshd->state() == QProcess::NotRunning)
                return u"sshd ended at once: "_s + QString::fromLocal8Bit(log + sshd->readAll());
            log += sshd->readAll();
        }
        if (log.contains("Server listening on"))
            return {};
        return u"sshd does not listen after 5 seconds: "_s + QString::fromLocal8Bit(log);
    }

    QString binDir() const { return m_dir.filePath(u"bin"_s); }
    QString clientDir() const { return m_dir.filePath(u"client"_s); }
    // The client's options, as a test gives them: its own known hosts and key, nothing else.
    QStringList options(int port, const QString &key = u"userkey"_s) const
    {
        return {u"-F"_s, u"/dev/null"_s,
                u"-o"_s, u"UserKnownHostsFile="_s + clientDir() + u"/known_hosts"_s,
                u"-o"_s, u"GlobalKnownHostsFile=/dev/null"_s,
                u"-o"_s, u"StrictHostKeyChecking=yes"_s,
                u"-o"_s, u"IdentitiesOnly=yes"_s,
                u"-o"_s, u"IdentityFile="_s + clientDir() + u'/' + key,
                u"-o"_s, QStringLiteral("Port=%1").arg(port)};
    }

private:
    QTemporaryDir m_dir;
    QList<QProcess *> m_daemons;
};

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
    FarSshd m_sshd;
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
                              m_sshd.binDir() + u":/usr/bin:/bin"_s);
    if (m_skip.isEmpty() && QFileInfo::exists(u"/usr/bin/wakeonlan"_s))
        m_skip = m_sshd.start(m_net.farNamespace(Gateway), FallbackPort, u"/usr/bin:/bin"_s);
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
