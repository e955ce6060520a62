// kiroda --status and kiroda --wake --wait on the wire: the built program, as an ordinary user
// without a display, in network namespaces of the test's own, one private network per far
// computer, the names from a hosts file of the test's namespace (no name server is asked):
//
//   network 0  "sleeper"  no address until its magic packet comes; its address 1.5 s later,
//                         its services 3 s after that
//   network 1  "never"    no address, ever
//   network 2  "awake"    up: its closed ports refuse a connection at once
//   network 3  "moved"    up, but with another MAC than the slot's (DHCP gave its address away)
//   slot 4     "nobody"   no such name, no MAC the network knows
//   slots 14, 15 "twin"   a name of two computers, neither known to the network
//
// The test functions run in their order: the sleeper is asleep for the first and woken by the
// second.
#include "CliRun.h"
#include "support/PrivateNetwork.h"
#include "support/Sleeper.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using PrivateNetwork::Networks;

namespace {
constexpr int AddressDelayMs = 1500;
constexpr int ServiceDelayMs = 3000;

QString farMac(int n)
{
    return u"02:00:00:00:%1:01"_s.arg(n, 2, 16, QLatin1Char('0'));
}

QString shownMac(int n)
{
    return farMac(n).replace(u':', u'-').toUpper();
}

QByteArray rosterIni()
{
    return CliFixture::ini({{1, u"1|sleeper|"_s + farMac(0)},
                            {2, u"1|never|"_s + farMac(1)},
                            {3, u"1|awake|"_s + farMac(2)},
                            {4, u"0|nobody|"_s + farMac(4)},
                            {5, u"0|moved|02:00:00:00:03:99"_s},
                            {14, u"0|twin|"_s + farMac(10)},
                            {15, u"0|twin|"_s + farMac(11)}});
}

// A line of the expected output: its tab-separated fields, each a regular expression.
QString line(const QStringList &fields)
{
    return fields.join(u'\t');
}

void compareLines(const QStringList &lines, const QStringList &patterns)
{
    QCOMPARE(lines.size(), patterns.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QRegularExpression pattern(QRegularExpression::anchoredPattern(patterns[i]));
        QVERIFY2(pattern.match(lines[i]).hasMatch(),
                 qPrintable(u"line \"%1\" is not \"%2\""_s.arg(lines[i], patterns[i])));
    }
}

struct TimedRun
{
    CliResult result;
    qint64 ms = 0;
};
} // namespace

class TestPresenceCommands : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void statusBeforeTheWakeUp_data();
    void statusBeforeTheWakeUp();
    void wakesTheSleeperAndWaits();
    void waitGivesUp_data();
    void waitGivesUp();
    void aFailedSendRanksBeforeNoAnswer();

private:
    TimedRun timed(const QStringList &arguments, const QProcessEnvironment &env) const
    {
        QElapsedTimer clock;
        clock.start();
        TimedRun run{CliFixture::run(arguments, env), 0};
        run.ms = clock.elapsed();
        return run;
    }

    std::unique_ptr<Networks> m_networks;
    std::unique_ptr<Sleeper> m_sleeper;
    std::unique_ptr<CliFixture> m_fixture;
};

void TestPresenceCommands::initTestCase()
{
    QVERIFY2(QFileInfo::exists(CliFixture::program()), qPrintable(CliFixture::program()));
    if (::geteuid() != 0)
        QSKIP("needs root for network namespaces (run make test as root or with sudo)");
    if (QStandardPaths::findExecutable(u"nft"_s).isEmpty() &&
        !QFileInfo::exists(u"/usr/sbin/nft"_s))
        QSKIP("nftables is not installed (scripts/install-deps.sh installs it)");
    m_networks = std::make_unique<Networks>();
    using PrivateNetwork::FarHost;
    QString why = m_networks->enter();
    if (why.isEmpty())
        why = m_networks->addHost(0, FarHost{farMac(0), false});
    if (why.isEmpty())
        why = m_networks->addHost(1, FarHost{farMac(1), false});
    if (why.isEmpty())
        why = m_networks->addHost(2, FarHost{farMac(2), true});
    if (why.isEmpty())
        why = m_networks->addHost(3, FarHost{farMac(3), true});
    if (why.isEmpty())
        why = m_networks->useHostsFile({
            u"127.0.0.1 localhost"_s,
            u"%1 sleeper"_s.arg(Networks::farAddress(0)),
            u"%1 never"_s.arg(Networks::farAddress(1)),
            u"%1 awake"_s.arg(Networks::farAddress(2)),
            u"%1 moved"_s.arg(Networks::farAddress(3)),
        });
    if (!why.isEmpty())
        QSKIP(qPrintable(why));
    m_sleeper = std::make_unique<Sleeper>(*m_networks, 0, farMac(0),
                                          Sleeper::Timing{AddressDelayMs, ServiceDelayMs});
    QVERIFY2(m_sleeper->error().isEmpty(), qPrintable(m_sleeper->error()));
}

void TestPresenceCommands::cleanupTestCase()
{
    m_sleeper.reset();
    m_networks.reset();
}

void TestPresenceCommands::init()
{
    m_fixture = std::make_unique<CliFixture>();
    m_fixture->startWith(rosterIni());
}

// Neither command writes the settings folder.
void TestPresenceCommands::cleanup()
{
    if (m_fixture)
        QCOMPARE(m_fixture->folderContents(), m_fixture->keptFolder());
    m_fixture.reset();
}

void TestPresenceCommands::statusBeforeTheWakeUp_data()
{
    QTest::addColumn<QString>("language"); // LANG
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("lines"); // patterns, in this order

    const QString sleeper = line(
        {u"down"_s, u"1"_s, u"sleeper"_s, shownMac(0), Networks::farAddress(0), u"no answer"_s});
    const QString never =
        line({u"down"_s, u"2"_s, u"never"_s, shownMac(1), Networks::farAddress(1), u"no answer"_s});
    const QString awake = line({u"up"_s, u"3"_s, u"awake"_s, shownMac(2), Networks::farAddress(2),
                                u"TCP [0-9]+ refused"_s});
    const QString nobody =
        line({u"unknown"_s, u"4"_s, u"nobody"_s, shownMac(4), QString(), u"no address known"_s});
    const QString moved = line({u"other-device"_s, u"5"_s, u"moved"_s, u"02-00-00-00-03-99"_s,
                                Networks::farAddress(3), u"ARP "_s + shownMac(3)});
    const QStringList twins{
        line({u"unknown"_s, u"14"_s, u"twin"_s, shownMac(10), QString(), u"no address known"_s}),
        line({u"unknown"_s, u"15"_s, u"twin"_s, shownMac(11), QString(), u"no address known"_s})};

    QTest::newRow("every filled slot") << u"C.UTF-8"_s << QStringList{u"--status"_s}
                                       << QStringList{sleeper, never, awake, nobody, moved} + twins;
    QTest::newRow("targets as --wake takes them, in their order")
        << u"C.UTF-8"_s << QStringList{u"-s"_s, u"AWAKE"_s, u"#1"_s} << QStringList{awake, sleeper};
    QTest::newRow("a group: its filled slots") << u"C.UTF-8"_s << QStringList{u"--status"_s, u"1"_s}
                                               << QStringList{sleeper, never, awake, nobody, moved};
    QTest::newRow("a name of two computers: a line each, and no note")
        << u"C.UTF-8"_s << QStringList{u"--status"_s, u"Twin"_s} << twins;
    QTest::newRow("an address the network has not seen")
        << u"C.UTF-8"_s << QStringList{u"--status"_s, u"02:00:00:00:09:09"_s}
        << QStringList{line({u"unknown"_s, QString(), QString(), u"02-00-00-00-09-09"_s, QString(),
                             u"no address known"_s})};
    QTest::newRow("Japanese under a Japanese locale")
        << u"ja_JP.UTF-8"_s << QStringList{u"--status"_s, u"sleeper"_s, u"awake"_s, u"nobody"_s}
        << QStringList{
               line({u"停止"_s, u"1"_s, u"sleeper"_s, shownMac(0), Networks::farAddress(0),
                     u"応答なし"_s}),
               line({u"起動中"_s, u"3"_s, u"awake"_s, shownMac(2), Networks::farAddress(2),
                     u"TCP [0-9]+ 拒否"_s}),
               line({u"不明"_s, u"4"_s, u"nobody"_s, shownMac(4), QString(), u"アドレス不明"_s})};
}

void TestPresenceCommands::statusBeforeTheWakeUp()
{
    QFETCH(QString, language);
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, lines);
    QProcessEnvironment env = m_fixture->environment();
    env.insert(u"LANG"_s, language);
    const TimedRun run = timed(arguments, env);
    QCOMPARE(run.result.err, QString());
    QCOMPARE(run.result.exitCode, 0);
    compareLines(run.result.outLines(), lines);
    // One round, all at once: the service probes' half second and the program's start.
    QVERIFY2(run.ms < 3000, qPrintable(QString::number(run.ms)));
    QVERIFY(!m_sleeper->woken());
}

// The sleeper's packet, then its first answer (its card, once it has its address): the time
// to wake is its delay, give or take the one-second rounds.
void TestPresenceCommands::wakesTheSleeperAndWaits()
{
    const TimedRun run = timed({u"--wake"_s, u"sleeper"_s, u"--wait"_s}, m_fixture->environment());
    QCOMPARE(run.result.err, QString());
    QCOMPARE(run.result.exitCode, 0);
    QVERIFY(m_sleeper->woken());
    compareLines(run.result.outLines(),
                 {line({u"sent"_s, u"sleeper"_s, shownMac(0), u"kwake0,kwake1,kwake2,kwake3"_s}),
                  line({u"woke"_s, u"sleeper"_s, shownMac(0), u"[0-9]+[.][0-9]"_s})});
    const double seconds = run.result.outLines().last().section(u'\t', 3).toDouble();
    QVERIFY2(seconds >= (AddressDelayMs - 100) / 1000.0 &&
                 seconds <= (AddressDelayMs + 2000) / 1000.0,
             qPrintable(QString::number(seconds)));
    // It ends at the first answer, not at the three minutes.
    QVERIFY2(run.ms < AddressDelayMs + 5000, qPrintable(QString::number(run.ms)));

    const CliResult status = m_fixture->run({u"--status"_s, u"sleeper"_s});
    QCOMPARE(status.exitCode, 0);
    compareLines(status.outLines(), {line({u"(up|responding)"_s, u"1"_s, u"sleeper"_s, shownMac(0),
                                           Networks::farAddress(0), u".+"_s})});
}

void TestPresenceCommands::waitGivesUp_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("woke");   // patterns of the woke lines
    QTest::addColumn<QStringList>("errors"); // stderr, exactly
    QTest::addColumn<int>("atLeastMs");      // how long the command took
    QTest::addColumn<int>("atMostMs");

    const QString neverLate = u"kiroda: #2 never %1: did not answer within %2 s"_s;
    QTest::newRow("a computer that never wakes: 4 at the limit")
        << QStringList{u"--wake"_s, u"never"_s, u"--wait=3"_s} << QStringList{}
        << QStringList{neverLate.arg(shownMac(1)).arg(3)} << 3000 << 5500;
    QTest::newRow("one answers at once, the other never")
        << QStringList{u"--wake"_s, u"awake"_s, u"never"_s, u"--wait=2"_s}
        << QStringList{line({u"woke"_s, u"awake"_s, shownMac(2), u"[01][.][0-9]"_s})}
        << QStringList{neverLate.arg(shownMac(1)).arg(2)} << 2000 << 4500;
    QTest::newRow("no address to probe at: given up at once")
        << QStringList{u"--wake"_s, u"nobody"_s, u"--wait=60"_s} << QStringList{}
        << QStringList{u"kiroda: #4 nobody %1: its address is not known (no name the system "
                       u"resolves, and the network has not seen its MAC address lately), so its "
                       u"wake-up cannot be confirmed"_s.arg(shownMac(4))}
        << 0 << 3000;
    QTest::newRow("another computer at its address: told, not taken for its answer")
        << QStringList{u"--wake"_s, u"moved"_s, u"--wait=60"_s} << QStringList{}
        << QStringList{u"kiroda: #5 moved 02-00-00-00-03-99: its address %1 answers with "
                       u"another MAC address, %2: another computer has it, so its wake-up "
                       u"cannot be confirmed"_s.arg(Networks::farAddress(3), shownMac(3))}
        << 0 << 3000;
    QTest::newRow("--quiet: no lines, the computer that never woke still told")
        << QStringList{u"--wake"_s, u"--quiet"_s, u"awake"_s, u"never"_s, u"--wait=1"_s}
        << QStringList{} << QStringList{neverLate.arg(shownMac(1)).arg(1)} << 1000 << 3500;
}

void TestPresenceCommands::waitGivesUp()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, woke);
    QFETCH(QStringList, errors);
    QFETCH(int, atLeastMs);
    QFETCH(int, atMostMs);
    const TimedRun run = timed(arguments, m_fixture->environment());
    QCOMPARE(run.result.errLines(), errors);
    QCOMPARE(run.result.exitCode, 4);
    const QStringList lines = run.result.outLines();
    const bool quiet = arguments.contains(u"--quiet"_s);
    QCOMPARE(lines.filter(QRegularExpression(u"^sent\t"_s)).size(),
             quiet ? 0 : arguments.size() - 2);
    compareLines(lines.filter(QRegularExpression(u"^woke\t"_s)), woke);
    if (quiet)
        QCOMPARE(lines, QStringList());
    QVERIFY2(run.ms >= atLeastMs && run.ms <= atMostMs, qPrintable(QString::number(run.ms)));
}

// A network refuses the wake-up (error 5, exit 1), and a computer woken out of the others
// does not answer: the failed send is what the status says. Last, as the rule stays.
void TestPresenceCommands::aFailedSendRanksBeforeNoAnswer()
{
    if (const QString why = m_networks->refuseWakeOut(0); !why.isEmpty())
        QSKIP(qPrintable(why));
    const CliResult result = m_fixture->run({u"--wake"_s, u"never"_s, u"awake"_s, u"--wait=2"_s});
    QCOMPARE(result.exitCode, 1);
    const QStringList errors = result.errLines();
    QCOMPARE(errors.size(), 3);
    QVERIFY2(errors[0].startsWith(u"kiroda: #2 never %1: error 5: "_s.arg(shownMac(1))),
             qPrintable(errors[0]));
    QVERIFY2(errors[1].startsWith(u"kiroda: #3 awake %1: error 5: "_s.arg(shownMac(2))),
             qPrintable(errors[1]));
    QCOMPARE(errors[2], u"kiroda: #2 never %1: did not answer within 2 s"_s.arg(shownMac(1)));
    compareLines(result.outLines(), {line({u"woke"_s, u"awake"_s, shownMac(2), u".+"_s})});
}

QTEST_GUILESS_MAIN(TestPresenceCommands)
#include "tst_presencecommands.moc"
