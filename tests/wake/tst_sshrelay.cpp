// What a computer over there is made to run: the command ssh hands to the far user's shell, run
// here by sh and by bash as that shell would, with stand-ins for kiroda and wakeonlan that note
// the words and the input they get (a PATH of the test's own, and a namespace with only
// loopback, so that nothing real is ever woken). Which of kiroda, the fallback and the
// "missing" end the far side takes, and what each gets.
#include "support/PrivateNetwork.h"
#include "wake/SshRelay.h"
#include "wake/WakeErrors.h"
#include "wake/WakeReachText.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

Q_DECLARE_METATYPE(ReachTexts)

namespace {
const MacAddress Mac{0x0A, 0x1B, 0x2C, 0x3D, 0x4E, 0x5F};

WakeReach reachOf(const ReachTexts &texts)
{
    const ReachReading reading = Read_Reach(texts);
    if (!reading.ok())
        qFatal("the test's reach does not read");
    return reading.reach;
}

// A folder that is the far side's whole PATH: sh and sleep, and the stand-ins asked for.
class FarSide
{
public:
    explicit FarSide(const QStringList &installed)
    {
        QFile::link(u"/bin/sh"_s, m_dir.filePath(u"sh"_s));
        QFile::link(u"/bin/sleep"_s, m_dir.filePath(u"sleep"_s));
        for (const QString &program : installed) {
            // Each call appends its words, one a line, then "--input", then what it read.
            QFile script(m_dir.filePath(program));
            script.open(QIODevice::WriteOnly);
            script.write(QStringLiteral("#!/bin/sh\n"
                                        "for word in \"$@\"; do printf '%s\\n' \"$word\"; done "
                                        ">> '%1'\n"
                                        "echo --input >> '%1'\n"
                                        "while IFS= read -r line; do printf '%s\\n' \"$line\" "
                                        ">> '%1'; done\n")
                             .arg(m_dir.filePath(program + u".calls"_s))
                             .toUtf8());
            script.close();
            script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    }

    struct Ran
    {
        int status = -1;
        QString errors;
    };
    // The command as ssh's far end runs it: its user's shell with -c and the one text.
    Ran run(const QString &shell, const QString &command, const QByteArray &input)
    {
        QProcess process;
        QProcessEnvironment environment;
        environment.insert(u"PATH"_s, m_dir.path());
        process.setProcessEnvironment(environment);
        process.start(shell, {u"-c"_s, command});
        process.write(input);
        process.closeWriteChannel();
        if (!process.waitForFinished(10000))
            return {};
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
    }
    // How the run's end reads here, as ssh's status and standard error.
    static int errorHere(const Ran &ran)
    {
        SshOutcome outcome;
        outcome.exitCode = ran.status;
        outcome.errorLines = ran.errors.split(u'\n', Qt::SkipEmptyParts);
        return SshRelay::Outcome_Error(outcome);
    }
    QStringList calls(const QString &program) const
    {
        QFile file(m_dir.filePath(program + u".calls"_s));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

private:
    QTemporaryDir m_dir;
};
} // namespace

class TestSshRelay : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void farSideRuns_data();
    void farSideRuns();
    void quoting_data();
    void quoting();
    void sshArguments();
    void statusAskedOverThere_data();
    void statusAskedOverThere();
};

void TestSshRelay::initTestCase()
{
    // Nothing run here may reach a real network, whatever a stand-in does.
    const QString why = PrivateNetwork::enterWithLoopbackOnly();
    if (!why.isEmpty())
        QSKIP(qPrintable(why));
}

void TestSshRelay::farSideRuns_data()
{
    QTest::addColumn<QString>("shell");
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<ReachTexts>("reach");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("kirodaCalls");
    QTest::addColumn<QStringList>("wakeonlanCalls");

    const QString mac = u"0A-1B-2C-3D-4E-5F"_s;
    const QString colons = u"0A:1B:2C:3D:4E:5F"_s;
    for (const QString &shell : {u"/bin/sh"_s, u"/bin/bash"_s}) {
        const QByteArray s = shell.toLatin1();
        QTest::addRow("%s: kiroda, the design's reach", s.constData())
            << shell << QStringList{u"kiroda"_s, u"wakeonlan"_s} << ReachTexts{} << 0
            << QStringList{u"--wake"_s,
                           u"--to="_s,
                           u"--port=9001"_s,
                           u"--repeat=1"_s,
                           u"--password="_s,
                           u"--via="_s,
                           mac,
                           u"--input"_s}
            << QStringList{};
        QTest::addRow("%s: kiroda, every setting", s.constData())
            << shell << QStringList{u"kiroda"_s}
            << ReachTexts{u"ff02::1%eth0"_s, u"9"_s, u"3"_s, u"01-23-45-67-89-AB"_s, u"gw"_s} << 0
            << QStringList{u"--wake"_s,
                           u"--to=ff02::1%eth0"_s,
                           u"--port=9"_s,
                           u"--repeat=3"_s,
                           u"--password-stdin"_s,
                           u"--via="_s,
                           mac,
                           u"--input"_s,
                           u"01-23-45-67-89-AB"_s}
            << QStringList{};
        QTest::addRow("%s: wakeonlan where kiroda is missing", s.constData())
            << shell << QStringList{u"wakeonlan"_s}
            << ReachTexts{u"10.2.0.15/24"_s, u"7"_s, u"2"_s, QString(), u"gw"_s} << 0
            << QStringList{}
            << QStringList{u"-i"_s, u"10.2.0.255"_s, u"-p"_s, u"7"_s, colons, u"--input"_s,
                           u"-i"_s, u"10.2.0.255"_s, u"-p"_s, u"7"_s, colons, u"--input"_s};
        QTest::addRow("%s: wakeonlan to a name", s.constData())
            << shell << QStringList{u"wakeonlan"_s}
            << ReachTexts{u"nas.example"_s, QString(), QString(), QString(), u"gw"_s} << 0
            << QStringList{}
            << QStringList{u"-i"_s, u"nas.example"_s, u"-p"_s, u"9001"_s, colons, u"--input"_s};
        QTest::addRow("%s: nothing to send with", s.constData())
            << shell << QStringList{} << ReachTexts{} << 127 << QStringList{} << QStringList{};
        QTest::addRow("%s: wakeonlan has no password", s.constData())
            << shell << QStringList{u"wakeonlan"_s}
            << ReachTexts{QString(), QString(), QString(), u"01-23-45-67-89-AB"_s, u"gw"_s} << 127
            << QStringList{} << QStringList{};
        QTest::addRow("%s: wakeonlan has no IPv6", s.constData())
            << shell << QStringList{u"wakeonlan"_s}
            << ReachTexts{u"2001:db8::15"_s, QString(), QString(), QString(), u"gw"_s} << 127
            << QStringList{} << QStringList{};
    }
}

void TestSshRelay::farSideRuns()
{
    QFETCH(QString, shell);
    QFETCH(QStringList, installed);
    QFETCH(ReachTexts, reach);
    QFETCH(int, status);
    QFETCH(QStringList, kirodaCalls);
    QFETCH(QStringList, wakeonlanCalls);
    if (!QFile::exists(shell))
        QSKIP(qPrintable(shell + u" is not installed"_s));

    FarSide far(installed);
    const WakeReach r = reachOf(reach);
    const SshCall call = SshRelay::Ssh_Call(
        Mac, r.via ? r : [&] {
            WakeReach with = r;
            with.via = ViaHost{QString(), u"gw"_s};
            return with;
        }());
    const FarSide::Ran ran = far.run(shell, call.arguments.last(), call.input);

    QCOMPARE(ran.status, status);
    QCOMPARE(far.calls(u"kiroda"_s), kirodaCalls);
    QCOMPARE(far.calls(u"wakeonlan"_s), wakeonlanCalls);
    QCOMPARE(far.errorHere(ran), status == 127 ? WakeError::RemoteKirodaMissing : WakeError::None);
}

void TestSshRelay::quoting_data()
{
    QTest::addColumn<QString>("word");
    QTest::newRow("plain") << u"kiroda"_s;
    QTest::newRow("blanks") << u"a b  c"_s;
    QTest::newRow("single quotes") << u"it's 'quoted'"_s;
    QTest::newRow("shell characters") << u"$(x) `y` ; | & > < * ? \\ \" !"_s;
    QTest::newRow("a leading dash") << u"-oProxyCommand=x"_s;
    QTest::newRow("empty") << QString();
}

void TestSshRelay::quoting()
{
    // Each word reaches the program as one word, exactly, through one shell and through two.
    QFETCH(QString, word);
    QProcess once;
    once.start(u"/bin/sh"_s, {u"-c"_s, u"printf '%s' "_s + SshRelay::Shell_Quoted(word)});
    QVERIFY(once.waitForFinished(10000));
    QCOMPARE(QString::fromUtf8(once.readAllStandardOutput()), word);
    QProcess twice;
    twice.start(u"/bin/sh"_s,
                {u"-c"_s, u"sh -c "_s + SshRelay::Shell_Quoted(u"printf '%s' "_s +
                                                               SshRelay::Shell_Quoted(word))});
    QVERIFY(twice.waitForFinished(10000));
    QCOMPARE(QString::fromUtf8(twice.readAllStandardOutput()), word);
}

void TestSshRelay::sshArguments()
{
    const WakeReach r = reachOf({u"10.2.0.15/24"_s, QString(), QString(), u"01-23-45-67-89-AB"_s,
                                 u"wol@gw.branch.example"_s});
    const SshCall call = SshRelay::Ssh_Call(Mac, r);
    QCOMPARE(call.arguments.mid(0, call.arguments.size() - 1),
             (QStringList{u"-o"_s, u"BatchMode=yes"_s, u"-o"_s, u"ConnectTimeout=10"_s, u"-l"_s,
                          u"wol"_s, u"--"_s, u"gw.branch.example"_s}));
    // The password is on standard input alone.
    QCOMPARE(call.input, QByteArray("01-23-45-67-89-AB\n"));
    QVERIFY(!call.arguments.join(u'\n').contains(u"01-23-45"_s));
    QVERIFY(!call.arguments.join(u'\n').contains(u"89-AB"_s));
    // Without a user ssh's own choice stands.
    const WakeReach plain = reachOf({QString(), QString(), QString(), QString(), u"gw"_s});
    QVERIFY(!SshRelay::Ssh_Call(Mac, plain).arguments.contains(u"-l"_s));
    QVERIFY(SshRelay::Ssh_Call(Mac, plain).input.isEmpty());
}

void TestSshRelay::statusAskedOverThere_data()
{
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("kirodaCalls");
    const MacAddress other{0x02, 0x00, 0x00, 0x00, 0x00, 0x01};
    QTest::newRow("kiroda there: both computers in one round of its")
        << QStringList{u"kiroda"_s, u"wakeonlan"_s} << 0
        << QStringList{u"--status"_s, u"--timeout=7"_s, u"--"_s,
                       Mac_Text(Mac), Mac_Text(other),  u"--input"_s};
    // wakeonlan is no way to ask.
    QTest::newRow("no kiroda there") << QStringList{u"wakeonlan"_s} << 127 << QStringList{};
}

// The status question: ssh as for a wake-up (never asking anything, the host after "--"), the
// far side's kiroda --status with the round's limit and the MACs, and a missing kiroda there
// read as such.
void TestSshRelay::statusAskedOverThere()
{
    QFETCH(QStringList, installed);
    QFETCH(int, status);
    QFETCH(QStringList, kirodaCalls);
    const SshCall call = SshRelay::Status_Call(ViaHost{u"wol"_s, u"gw"_s},
                                               {Mac, {0x02, 0x00, 0x00, 0x00, 0x00, 0x01}}, 7);
    QCOMPARE(call.arguments.mid(0, call.arguments.size() - 1),
             (QStringList{u"-o"_s, u"BatchMode=yes"_s, u"-o"_s, u"ConnectTimeout=10"_s, u"-l"_s,
                          u"wol"_s, u"--"_s, u"gw"_s}));
    QVERIFY(call.input.isEmpty());
    FarSide far(installed);
    const FarSide::Ran ran = far.run(u"/bin/sh"_s, call.arguments.last(), {});
    QCOMPARE(ran.status, status);
    QCOMPARE(far.calls(u"kiroda"_s), kirodaCalls);
    QCOMPARE(far.errorHere(ran), status == 127 ? WakeError::RemoteKirodaMissing : WakeError::None);
}

QTEST_GUILESS_MAIN(TestSshRelay)
#include "tst_sshrelay.moc"
