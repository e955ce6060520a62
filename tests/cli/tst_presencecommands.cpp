// kiroda --status and kiroda --wake --wait on the wire: the built program, as an ordinary user
// without a display, in network namespaces of the test's own, one private network per far
// computer, the names from a hosts file of the test's namespace (no name server is asked):
//
//   network 0  "sleeper"  no address until its magic packet comes; its address 1.5 s later,
//                         its services 3 s after that
//   network 1  "never"    no address, ever
//   network 2  "awake"    up: its closed ports refuse a connection at once
//   network 3  "moved"    up, but with another MAC than the slot's (DHCP gave its address away)
//   network 4  "walled"   up, its firewall drops every IP packet: only its card answers (ARP)
//   slot 4     "nobody"   no such name, no MAC the network knows
//   slot 12    "far"      an address on no network of this computer
//   slot 13    "ghost"    an address on network 1 that nobody has
//   slots 14, 15 "twin"   a name of two computers, neither known to the network
//   slot 16    "walled"   of group 2, so that only the first round over every slot sees it before
//                         aStaleEntryIsCheckedAgain makes its entry stale
//   names "myself", "netaddr", "bcast", "loop": this computer's address on network 0, that
//              network's own and broadcast addresses (bcast with a MAC, slot 19), and 127.0.0.5
//
// The test functions run in their order: the sleeper is asleep for the first and woken by the
// second.
#include "CliRun.h"
#include "support/PrivateNetwork.h"
#include "support/SilentNameServer.h"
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
// A round over an address nobody has ends with the kernel's three requests, a second apart.
constexpr int KernelGivesUpMs = 3000;
const QString Walled = u"10.99.4.2"_s;
const QString WalledMac = u"02:00:00:00:44:01"_s;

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
                            {12, u"0|far|02:00:00:00:12:01"_s},
                            {13, u"0|ghost|02:00:00:00:13:01"_s},
                            {16, u"0|walled|"_s + WalledMac},
                            {17, u"0|myself|"_s},
                            {18, u"0|netaddr|"_s},
                            {19, u"0|bcast|02:00:00:00:19:01"_s},
                            {20, u"0|loop|"_s},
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
    void statusWordsInEveryLocale();
    void aStaleEntryIsCheckedAgain();
    void statusEndsWithinItsLimit();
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
        why = m_networks->addHost(4, FarHost{WalledMac, true});
    if (why.isEmpty())
        why = m_networks->nftInFar(4, u"table inet wall {\n"
                                      u"  chain input { type filter hook input priority 0; "
                                      u"policy drop; }\n"
                                      u"}\n"_s);
    // Long waits for a name server: only the silent one of statusEndsWithinItsLimit is there
    // to wait for, the lookups of the other tests are refused at once.
    if (why.isEmpty())
        why = m_networks->useHostsFile(
            {
                u"127.0.0.1 localhost"_s,
                u"%1 sleeper"_s.arg(Networks::farAddress(0)),
                u"%1 never"_s.arg(Networks::farAddress(1)),
                u"%1 awake"_s.arg(Networks::farAddress(2)),
                u"%1 moved"_s.arg(Networks::farAddress(3)),
                u"%1 walled"_s.arg(Walled),
                u"10.20.30.40 far"_s,
                u"10.99.1.3 ghost"_s,
                u"%1 myself"_s.arg(Networks::senderAddress(0)),
                u"10.99.0.0 netaddr"_s,
                u"10.99.0.255 bcast"_s,
                u"127.0.0.5 loop"_s,
            },
            u"timeout:30 attempts:3"_s);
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
    const QString walledMac = QString(WalledMac).replace(u':', u'-');
    const QString walled =
        line({u"responding"_s, u"16"_s, u"walled"_s, walledMac, Walled, u"ARP "_s + walledMac});
    const QStringList own{
        line({u"up"_s, u"17"_s, u"myself"_s, QString(), Networks::senderAddress(0),
              u"this computer"_s}),
        line({u"unknown"_s, u"18"_s, u"netaddr"_s, QString(), u"10[.]99[.]0[.]0"_s,
              u"network address"_s}),
        line({u"unknown"_s, u"19"_s, u"bcast"_s, u"02-00-00-00-19-01"_s, u"10[.]99[.]0[.]255"_s,
              u"broadcast address"_s}),
        line({u"up"_s, u"20"_s, u"loop"_s, QString(), u"127[.]0[.]0[.]5"_s, u"loopback"_s})};
    const QStringList farAndGhost{line({u"unknown"_s, u"12"_s, u"far"_s, u"02-00-00-00-12-01"_s,
                                        u"10[.]20[.]30[.]40"_s, u"on another subnet: no answer"_s}),
                                  line({u"down"_s, u"13"_s, u"ghost"_s, u"02-00-00-00-13-01"_s,
                                        u"10[.]99[.]1[.]3"_s, u"no answer"_s})};
    const QStringList twins{
        line({u"unknown"_s, u"14"_s, u"twin"_s, shownMac(10), QString(), u"no address known"_s}),
        line({u"unknown"_s, u"15"_s, u"twin"_s, shownMac(11), QString(), u"no address known"_s})};

    QTest::newRow("every filled slot, in the roster's order")
        << QStringList{u"--status"_s}
        << QStringList{sleeper, never, awake, nobody, moved} + farAndGhost + twins +
               QStringList{walled} + own;
    QTest::newRow("targets as --wake takes them, in their order")
        << QStringList{u"-s"_s, u"AWAKE"_s, u"#1"_s} << QStringList{awake, sleeper};
    QTest::newRow("a group: its filled slots")
        << QStringList{u"--status"_s, u"1"_s} << QStringList{sleeper, never, awake, nobody, moved};
    QTest::newRow("a name of two computers: a line each, and no note")
        << QStringList{u"--status"_s, u"Twin"_s} << twins;
    QTest::newRow("an address the network has not seen")
        << QStringList{u"--status"_s, u"02:00:00:00:09:09"_s}
        << QStringList{line({u"unknown"_s, QString(), QString(), u"02-00-00-00-09-09"_s, QString(),
                             u"no address known"_s})};
}

void TestPresenceCommands::statusBeforeTheWakeUp()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, lines);
    const TimedRun run = timed(arguments, m_fixture->environment());
    QCOMPARE(run.result.err, QString());
    QCOMPARE(run.result.exitCode, 0);
    compareLines(run.result.outLines(), lines);
    // One round, all at once: the kernel's requests to the addresses nobody has, and the
    // program's start.
    QVERIFY2(run.ms < KernelGivesUpMs + 1500, qPrintable(QString::number(run.ms)));
    QVERIFY(!m_sleeper->woken());
}

// The lines are for scripts: the same words whatever the locale; only messages for people are
// translated. Qt takes the language from LANG (and LANGUAGE), with no locale of the C library
// needed.
void TestPresenceCommands::statusWordsInEveryLocale()
{
    const QStringList arguments{u"--status"_s, u"awake"_s, u"nobody"_s, u"bcast"_s};
    QStringList outputs, errors;
    for (const QString &language : {u"C"_s, u"ja_JP.UTF-8"_s}) {
        QProcessEnvironment env = m_fixture->environment();
        env.insert(u"LANG"_s, language);
        const CliResult status = CliFixture::run(arguments, env);
        QCOMPARE(status.err, QString());
        QCOMPARE(status.exitCode, 0);
        outputs.append(status.out);
        const CliResult wrong = CliFixture::run({u"--status"_s, u"--timeout=0"_s}, env);
        QCOMPARE(wrong.exitCode, 2);
        errors.append(wrong.errLines().value(0));
    }
    QCOMPARE(outputs[1], outputs[0]);
    compareLines(
        outputs[0].split(u'\n', Qt::SkipEmptyParts),
        {line({u"up"_s, u"3"_s, u"awake"_s, shownMac(2), Networks::farAddress(2),
               u"TCP [0-9]+ refused"_s}),
         line({u"unknown"_s, u"4"_s, u"nobody"_s, shownMac(4), QString(), u"no address known"_s}),
         line({u"unknown"_s, u"19"_s, u"bcast"_s, u"02-00-00-00-19-01"_s, u"10[.]99[.]0[.]255"_s,
               u"broadcast address"_s})});
    // The message is the user's language.
    QCOMPARE(errors[0], u"kiroda: invalid argument '0' for '--timeout': the time limit is a whole "
                        u"number of seconds from 1 to 3600"_s);
    QVERIFY2(errors[1].contains(u"秒"_s), qPrintable(errors[1]));
}

// The card answers only ARP, and the kernel's entry for it is stale: the kernel asks again only
// once its delay (delay_first_probe_time, 5 s) has passed after the round's first packet. The
// round waits for that answer instead of calling the computer 停止.
void TestPresenceCommands::aStaleEntryIsCheckedAgain()
{
    const auto ipHere = [](const QString &arguments, QByteArray *output = nullptr) {
        QProcess ip;
        ip.start(u"ip"_s, arguments.split(u' '));
        QVERIFY(ip.waitForFinished(10000));
        QCOMPARE(ip.exitCode(), 0);
        if (output)
            *output = ip.readAllStandardOutput();
    };
    ipHere(u"neigh replace %1 lladdr %2 dev %3 nud stale"_s.arg(Walled, WalledMac,
                                                                Networks::device(4)));
    QByteArray before;
    ipHere(u"neigh show %1 dev %2"_s.arg(Walled, Networks::device(4)), &before);
    QVERIFY2(before.contains("STALE"), before.constData());

    const TimedRun run = timed({u"--status"_s, u"walled"_s}, m_fixture->environment());
    QCOMPARE(run.result.err, QString());
    QCOMPARE(run.result.exitCode, 0);
    const QString walledMac = QString(WalledMac).replace(u':', u'-');
    compareLines(run.result.outLines(), {line({u"responding"_s, u"16"_s, u"walled"_s, walledMac,
                                               Walled, u"ARP "_s + walledMac})});
    QVERIFY2(run.ms >= 4500 && run.ms < 9000, qPrintable(QString::number(run.ms)));
}

// 30 names that no hosts file holds and a name server that never answers: the round ends at
// its limit, each name unknown for its lookup, in the roster's order.
void TestPresenceCommands::statusEndsWithinItsLimit()
{
    QMap<int, QString> rows;
    for (int slot = 1; slot <= 30; ++slot)
        rows.insert(slot,
                    u"0|lost-%1|02:00:00:00:20:%2"_s.arg(slot).arg(slot, 2, 10, QLatin1Char('0')));
    m_fixture->startWith(CliFixture::ini(rows));
    SilentNameServer server;
    if (!server.error().isEmpty())
        QSKIP(qPrintable(server.error()));
    const TimedRun run = timed({u"--status"_s, u"--timeout=2"_s}, m_fixture->environment());
    QCOMPARE(run.result.err, QString());
    QCOMPARE(run.result.exitCode, 0);
    QStringList expected;
    for (int slot = 1; slot <= 30; ++slot)
        expected.append(line({u"unknown"_s, QString::number(slot), u"lost-%1"_s.arg(slot),
                              u"02-00-00-00-20-%1"_s.arg(slot, 2, 10, QLatin1Char('0')), QString(),
                              u"name lookup timed out"_s}));
    compareLines(run.result.outLines(), expected);
    QVERIFY2(run.ms >= 2000 && run.ms < 3500, qPrintable(QString::number(run.ms)));
}

// The sleeper's packet, then its first answer (its card, once it has its address): the time
// to wake is its delay, give or take the one-second rounds.
void TestPresenceCommands::wakesTheSleeperAndWaits()
{
    const TimedRun run = timed({u"--wake"_s, u"sleeper"_s, u"--wait"_s}, m_fixture->environment());
    QCOMPARE(run.result.err, QString());
    QCOMPARE(run.result.exitCode, 0);
    QVERIFY(m_sleeper->woken());
    compareLines(
        run.result.outLines(),
        {line({u"sent"_s, u"sleeper"_s, shownMac(0), u"kwake0,kwake1,kwake2,kwake3,kwake4"_s}),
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
    // The board goes on probing the one it told of: told once, while the other is waited for.
    QTest::newRow("another computer at its address, then one waited for to the limit")
        << QStringList{u"--wake"_s, u"moved"_s, u"never"_s, u"--wait=2"_s} << QStringList{}
        << QStringList{u"kiroda: #5 moved 02-00-00-00-03-99: its address %1 answers with "
                       u"another MAC address, %2: another computer has it, so its wake-up "
                       u"cannot be confirmed"_s.arg(Networks::farAddress(3), shownMac(3)),
                       neverLate.arg(shownMac(1)).arg(2)}
        << 2000 << 4500;
    QTest::newRow("given up together: told in the roster's order, not the targets'")
        << QStringList{u"--wake"_s, u"ghost"_s, u"never"_s, u"--wait=2"_s} << QStringList{}
        << QStringList{neverLate.arg(shownMac(1)).arg(2),
                       u"kiroda: #13 ghost 02-00-00-00-13-01: did not answer within 2 s"_s}
        << 2000 << 4500;
    QTest::newRow("an address that is never probed: told why, at once")
        << QStringList{u"--wake"_s, u"bcast"_s, u"--wait=60"_s} << QStringList{}
        << QStringList{u"kiroda: #19 bcast 02-00-00-00-19-01: its address 10.99.0.255 is not "
                       u"probed (broadcast address), so its wake-up cannot be confirmed"_s}
        << 0 << 3000;
    // Across a router (here: no route at all) it is probed by its services to the end.
    QTest::newRow("an address on another subnet: probed until the limit")
        << QStringList{u"--wake"_s, u"far"_s, u"--wait=2"_s} << QStringList{}
        << QStringList{u"kiroda: #12 far 02-00-00-00-12-01: did not answer within 2 s"_s} << 2000
        << 4500;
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
