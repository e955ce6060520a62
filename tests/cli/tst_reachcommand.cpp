// kiroda --wake with a reach, on the wire: the routed topology of RoutedNetwork (this computer
// on 10.1.0.0/24, a router that forwards directed broadcasts, the far network 10.2.0.0/24 with
// a recorder at a sleeping computer's link and an sshd on a computer over there, FarSshd), and
// the built program run as an ordinary user, as a script runs it. The reach options on the wire
// (--to as a directed broadcast, an address and a host name, --port, --repeat, the password
// from the command line and from standard input, --via), a stored reach with one setting given
// in its place, and each failure of a reach told as its own error while the next computer is
// still woken. And the power state across the router: --status and --wait by TCP alone (a
// computer over there that is up, 10.2.0.20, and the sleeping one), and --status asked of the
// computer over there through ssh.
#include "CliRun.h"
#include "support/FarSshd.h"
#include "support/PrivateNetwork.h"
#include "support/RoutedNetwork.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using RoutedNetwork::Topology;

namespace {
const QString SleepingMac = u"02:00:00:02:00:32"_s;
constexpr int Sleeping = 50; // 10.2.0.50, asleep: no address of its own, a recorder on its link
constexpr int Up = 20;       // 10.2.0.20, up: its closed ports refuse a connection at once
const QString UpMac = u"02:00:00:02:00:14"_s;
constexpr int Gateway = 3;         // the computer over there, 10.2.0.3, with the sshd
constexpr int KirodaPort = 22;     // its PATH has kiroda
constexpr int NoKirodaPort = 2222; // its PATH has no kiroda
constexpr int ClosedPort = 2223;   // nobody listens
const QByteArray Password = QByteArray::fromHex("5ec2e7010203");

QString macOf(int slot)
{
    return u"0A-1B-2C-3D-4E-%1"_s.arg(slot, 2, 10, QLatin1Char('0'));
}
QByteArray packetFor(int slot)
{
    const QByteArray mac = QByteArray::fromHex("0a1b2c3d4e") + QByteArray(1, char(slot));
    return QByteArray(6, char(0xFF)) + mac.repeated(16);
}

// Slot 6 "far-pc" with a reach of its own (10.2.0.15/24, port 9); computers whose reach fails,
// each in its own way: a name the hosts file does not hold, an address no route leads to, and
// three through the computer over there (the last with a password, which wakeonlan cannot
// send, and one with an address there is no route to over there).
QByteArray rosterIni()
{
    QByteArray ini = CliFixture::ini({{1, u"1|unresolved|0a:1b:2c:3d:4e:01"_s},
                                      {2, u"1|no-route|0a:1b:2c:3d:4e:02"_s},
                                      {3, u"1|over-there|0a:1b:2c:3d:4e:03"_s},
                                      {4, u"1|over-there-pw|0a:1b:2c:3d:4e:04"_s},
                                      {5, u"1|over-there-v6|0a:1b:2c:3d:4e:05"_s},
                                      {6, u"1|far-pc|0a:1b:2c:3d:4e:06"_s}});
    const QString via = u"root@"_s + RoutedNetwork::farAddress(Gateway);
    ini += "[Destination]\n"
           "OptDestAddr(0)=nosuch.test\n"
           "OptDestAddr(1)=2001:db8::50\n" +
           ("OptDestVia(2)=" + via + "\nOptDestVia(3)=" + via + "\nOptDestVia(4)=" + via + "\n")
               .toUtf8() +
           "OptDestPass(3)=5e-c2-e7-01-02-03\n"
           "OptDestAddr(4)=2001:db8::50\n"
           "OptDestAddr(5)=10.2.0.15/24\nOptDestPort(5)=9\n";
    return ini;
}

bool holdsPassword(const QString &text)
{
    QString bare = text.toLower();
    bare.remove(u'-').remove(u':');
    return bare.contains(QString::fromLatin1(Password.toHex()));
}
} // namespace

class TestReachCommand : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void reachOnTheWire_data();
    void reachOnTheWire();
    void throughTheComputerOverThere();
    void failuresOfAReach_data();
    void failuresOfAReach();
    void statusAcrossTheRouter();
    void statusAskedOverThere_data();
    void statusAskedOverThere();
    void waitForAComputerWokenOverThere();

private:
    // PATH of the program: an ssh that reaches the far sshd at port with the key, first.
    QProcessEnvironment withSsh(int port, const QString &key = u"userkey"_s);

    Topology m_net;
    PrivateNetwork::Networks m_names; // the hosts file alone: no network of its own
    FarSshd m_sshd{RoutedNetwork::farAddress(Gateway)};
    QString m_skip;    // why nothing can run
    QString m_skipSsh; // why nothing through ssh can run
    std::unique_ptr<CliFixture> m_fixture;
};

void TestReachCommand::initTestCase()
{
    m_skip = m_net.enter();
    if (m_skip.isEmpty())
        m_skip = m_net.addFarHost(Sleeping, SleepingMac, false, true);
    if (m_skip.isEmpty())
        m_skip = m_net.routerNeighbour(RoutedNetwork::farAddress(Sleeping), SleepingMac);
    if (m_skip.isEmpty())
        m_skip = m_net.addFarHost(Up, UpMac, true, false);
    if (m_skip.isEmpty())
        m_skip = m_names.useHostsFile(
            {u"127.0.0.1 localhost"_s, RoutedNetwork::farAddress(Sleeping) + u" sleeper.test"_s});
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    m_skipSsh = m_sshd.prepare();
    if (m_skipSsh.isEmpty())
        m_skipSsh = m_net.addFarHost(Gateway, QString(), true, false);
    if (m_skipSsh.isEmpty())
        m_skipSsh = m_sshd.start(m_net.farNamespace(Gateway), KirodaPort,
                                 m_sshd.binDir() + u':' + m_sshd.toolsDir());
    if (m_skipSsh.isEmpty())
        m_skipSsh = m_sshd.start(m_net.farNamespace(Gateway), NoKirodaPort, m_sshd.toolsDir());
}

void TestReachCommand::init()
{
    m_net.recorder(Sleeping).receiveAll(100); // nothing of an earlier case is counted
    m_fixture = std::make_unique<CliFixture>();
    m_fixture->startWith(rosterIni());
}

void TestReachCommand::cleanup()
{
    if (m_fixture)
        QCOMPARE(m_fixture->folderContents(), m_fixture->keptFolder());
    m_fixture.reset();
}

QProcessEnvironment TestReachCommand::withSsh(int port, const QString &key)
{
    QProcessEnvironment env = m_fixture->environment();
    env.insert(u"PATH"_s, m_sshd.clientBin(port, key) + u':' + env.value(u"PATH"_s));
    return env;
}

void TestReachCommand::reachOnTheWire_data()
{
    QTest::addColumn<QStringList>("arguments"); // after --wake
    QTest::addColumn<QByteArray>("input");      // standard input
    QTest::addColumn<QString>("line");          // on stdout
    QTest::addColumn<QStringList>("arrived");   // at the sleeping computer's link, in order
    QTest::addColumn<int>("slot");              // whose packet each is
    QTest::addColumn<bool>("password");         // each ends with the password

    const QString farPc = u"sent\tfar-pc\t"_s + macOf(6) + u"\t-"_s;
    const QString broadcast = u"ff:ff:ff:ff:ff:ff 10.2.0.255:%1 from 10.1.0.1, %2 bytes"_s;
    const QString unicast = u"02:00:00:02:00:32 10.2.0.50:%1 from 10.1.0.1, 102 bytes"_s;
    const auto row = [](const char *name, const QStringList &arguments, const QString &line,
                        const QStringList &arrived, int slot = 6, const QByteArray &input = {},
                        bool password = false) {
        QTest::newRow(name) << arguments << input << line << arrived << slot << password;
    };
    row("the stored reach", {u"far-pc"_s}, farPc, {broadcast.arg(9).arg(102)});
    row("--port in place of the stored one, the stored address kept",
        {u"--port"_s, u"7"_s, u"far-pc"_s}, farPc, {broadcast.arg(7).arg(102)});
    row("--to 10.2.0.15/24: a link broadcast over there, for an address given as such",
        {u"--to"_s, u"10.2.0.15/24"_s, u"0a:1b:2c:3d:4e:63"_s}, u"sent\t\t0A-1B-2C-3D-4E-63\t-"_s,
        {broadcast.arg(9001).arg(102)}, 0x63);
    row("--to the sleeping computer's address, --port=7",
        {u"--to=10.2.0.50"_s, u"--port=7"_s, u"far-pc"_s}, farPc, {unicast.arg(7)});
    row("--to a name of the hosts file", {u"--to"_s, u"sleeper.test"_s, u"far-pc"_s}, farPc,
        {unicast.arg(9)});
    row("--repeat 3", {u"--repeat"_s, u"3"_s, u"far-pc"_s}, farPc,
        {broadcast.arg(9).arg(102), broadcast.arg(9).arg(102), broadcast.arg(9).arg(102)});
    row("--password-stdin: 108 bytes", {u"--password-stdin"_s, u"far-pc"_s}, farPc,
        {broadcast.arg(9).arg(108)}, 6, "5E-C2-E7-01-02-03\n", true);
    row("--password", {u"--password=5e:c2:e7:01:02:03"_s, u"far-pc"_s}, farPc,
        {broadcast.arg(9).arg(108)}, 6, {}, true);
    // An empty value is the design's: every local network's broadcast, which stays here.
    row("--to= and --port=", {u"--to="_s, u"--port="_s, u"far-pc"_s},
        u"sent\tfar-pc\t"_s + macOf(6) + u"\tkr0"_s, {});
}

void TestReachCommand::reachOnTheWire()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QString, line);
    QFETCH(QStringList, arrived);
    QFETCH(int, slot);
    QFETCH(bool, password);

    const CliResult result = m_fixture->run(QStringList{u"--wake"_s} + arguments, input);
    QCOMPARE(result.err, QString());
    QCOMPARE(result.outLines(), QStringList{line});
    QCOMPARE(result.exitCode, 0);
    QList<FrameRecorder::Datagram> got = m_net.recorder(Sleeping).receive(int(arrived.size()));
    got += m_net.recorder(Sleeping).receiveAll();
    QCOMPARE(FrameRecorder::described(got), arrived);
    for (const FrameRecorder::Datagram &d : got)
        QCOMPARE(d.payload, packetFor(slot) + (password ? Password : QByteArray()));
}

// 経由 from the command line: the computer over there runs its own kiroda with the rest of the
// reach (the stored address, the port given, the password on its standard input), and sends
// the packet on its own network; its lines are shown here.
void TestReachCommand::throughTheComputerOverThere()
{
    if (!m_skipSsh.isEmpty())
        QSKIP(qPrintable(m_skipSsh));
    const QString via = u"root@"_s + RoutedNetwork::farAddress(Gateway);
    const CliResult result = CliFixture::run(
        {u"--wake"_s, u"--via"_s, via, u"--port=7"_s, u"--password-stdin"_s, u"far-pc"_s},
        withSsh(KirodaPort), "5e-c2-e7-01-02-03\n");
    QCOMPARE(result.outLines(), QStringList{u"sent\tfar-pc\t"_s + macOf(6) + u'\t'});
    QCOMPARE(result.errLines(),
             QStringList{u"kiroda: "_s + via + u": sent\\t\\t"_s + macOf(6) + u"\\t-"_s});
    QCOMPARE(result.exitCode, 0);
    QVERIFY(!holdsPassword(result.out + result.err));
    const QList<FrameRecorder::Datagram> got = m_net.recorder(Sleeping).receive(1);
    QCOMPARE(FrameRecorder::described(got),
             QStringList{u"ff:ff:ff:ff:ff:ff 10.2.0.255:7 from 10.2.0.3, 108 bytes"_s});
    QCOMPARE(got.first().payload, packetFor(6) + Password);

    // --quiet: nothing to say when it went well.
    const CliResult quiet = CliFixture::run(
        {u"--wake"_s, u"--quiet"_s, u"--via=root@10.2.0.3"_s, u"far-pc"_s}, withSsh(KirodaPort));
    QCOMPARE(quiet.out + quiet.err, QString());
    QCOMPARE(quiet.exitCode, 0);
    QCOMPARE(FrameRecorder::described(m_net.recorder(Sleeping).receive(1)),
             QStringList{u"ff:ff:ff:ff:ff:ff 10.2.0.255:9 from 10.2.0.3, 102 bytes"_s});
}

void TestReachCommand::failuresOfAReach_data()
{
    QTest::addColumn<int>("slot");       // woken before far-pc
    QTest::addColumn<QString>("target"); // its name
    QTest::addColumn<int>("sshPort");    // of the ssh on the PATH; 0: none of the test's
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("error");   // its line, after "kiroda: <slot> <name> <MAC>: "
    QTest::addColumn<QString>("relayed"); // a line shown before it; empty: none looked for
    QTest::addColumn<bool>("quiet");      // with --quiet, which shows them all the same

    const QString via = u"root@"_s + RoutedNetwork::farAddress(Gateway);
    QTest::newRow("11: a name that does not resolve")
        << 1 << u"unresolved"_s << 0 << QString()
        << u"error 11: the host name \"nosuch.test\" does not resolve: check it with 'getent "
           u"hosts nosuch.test', or give its address"_s
        << QString() << false;
    QTest::newRow("12: no route to the address")
        << 2 << u"no-route"_s << 0 << QString()
        << u"error 12: there is no route to 2001:db8::50: no network of this computer leads "
           u"there (check 'ip route get 2001:db8::50')"_s
        << QString() << false;
    QTest::newRow("13: nobody listens over there")
        << 3 << u"over-there"_s << ClosedPort << u"userkey"_s
        << u"error 13: ssh could not connect to %1 (the name is unknown, nothing answers, or it "
           u"did not finish in time): check that 'ssh %1 true' works"_s.arg(via)
        << u"Connection refused"_s << false;
    QTest::newRow("14: the key is not accepted")
        << 3 << u"over-there"_s << KirodaPort << u"otherkey"_s
        << u"error 14: ssh reached %1 but was refused: the key is not accepted, or the host key "
           u"is unknown or changed (log in once with 'ssh %1', and install your key with "
           u"'ssh-copy-id %1')"_s.arg(via)
        << u"Permission denied"_s << false;
    QTest::newRow("15: no kiroda over there, and a password wakeonlan cannot send")
        << 4 << u"over-there-pw"_s << NoKirodaPort << u"userkey"_s
        << u"error 15: neither kiroda nor wakeonlan (which sends no password and no IPv6) is "
           u"installed on %1"_s.arg(via)
        << u"kiroda-relay: neither kiroda nor wakeonlan can send this packet here"_s << false;
    QTest::newRow("16: kiroda over there cannot send")
        << 5 << u"over-there-v6"_s << KirodaPort << u"userkey"_s
        << u"error 16: the program on %1 could not send the packet (its messages are above)"_s.arg(
               via)
        << u"error 12: there is no route to 2001:db8::50"_s << false;
    QTest::newRow("16, --quiet: the messages over there are shown all the same")
        << 5 << u"over-there-v6"_s << KirodaPort << u"userkey"_s
        << u"error 16: the program on %1 could not send the packet (its messages are above)"_s.arg(
               via)
        << u"error 12: there is no route to 2001:db8::50"_s << true;
}

// Each computer whose reach fails is told with its own number and meaning; far-pc after it is
// still woken, and the exit status is 1, as for a failed send.
void TestReachCommand::failuresOfAReach()
{
    QFETCH(int, slot);
    QFETCH(QString, target);
    QFETCH(int, sshPort);
    QFETCH(QString, key);
    QFETCH(QString, error);
    QFETCH(QString, relayed);
    QFETCH(bool, quiet);
    if (sshPort != 0 && !m_skipSsh.isEmpty())
        QSKIP(qPrintable(m_skipSsh));
    if (error.contains(u"2001:db8::"_s) && !QFileInfo::exists(u"/proc/sys/net/ipv6"_s))
        QSKIP("IPv6 is turned off on this machine");

    QStringList arguments{u"--wake"_s, target, u"far-pc"_s};
    if (quiet)
        arguments.insert(1, u"--quiet"_s);
    const CliResult result = sshPort != 0 ? CliFixture::run(arguments, withSsh(sshPort, key))
                                          : m_fixture->run(arguments);
    QCOMPARE(result.outLines(),
             quiet ? QStringList() : QStringList{u"sent\tfar-pc\t"_s + macOf(6) + u"\t-"_s});
    QCOMPARE(result.exitCode, 1);
    const QStringList lines = result.errLines();
    const QString told = u"kiroda: #%1 %2 %3: "_s.arg(slot).arg(target, macOf(slot)) + error;
    QVERIFY2(!lines.isEmpty() && lines.last() == told, qPrintable(result.err));
    if (!relayed.isEmpty())
        QVERIFY2(lines.mid(0, lines.size() - 1).join(u'\n').contains(relayed),
                 qPrintable(result.err));
    QCOMPARE(FrameRecorder::described(m_net.recorder(Sleeping).receive(1)),
             QStringList{u"ff:ff:ff:ff:ff:ff 10.2.0.255:9 from 10.1.0.1, 102 bytes"_s});
}

namespace {
// The computers of the power state's cases: one up over there by its reach's address, the
// sleeping one by its reach (an address with a prefix), a computer at its address by its name,
// and two whose 経由 is the computer over there.
QByteArray statusIni()
{
    const QString via = u"root@"_s + RoutedNetwork::farAddress(Gateway);
    return CliFixture::ini({{7, u"1|far-up|"_s + UpMac},
                            {8, u"1|far-asleep|"_s + SleepingMac},
                            {9, u"1|sleeper.test|02:00:00:02:00:33"_s},
                            {10, u"1|up-over-there|"_s + UpMac},
                            {11, u"1|unknown-over-there|02:00:00:02:00:63"_s}}) +
           "[Destination]\n"
           "OptDestAddr(6)=10.2.0.20\n"
           "OptDestAddr(7)=10.2.0.50/24\n" +
           ("OptDestVia(9)=" + via + "\nOptDestVia(10)=" + via + "\n").toUtf8();
}

QString shown(const QString &mac)
{
    return QString(mac).replace(u':', u'-').toUpper();
}
} // namespace

// Across the router only the services speak: the computer that is up answers by TCP at once,
// the sleeping one (its router knows its MAC, so the connects go out) gives no answer and is
// unknown, never down; --wait goes by the same rule.
void TestReachCommand::statusAcrossTheRouter()
{
    m_fixture->startWith(statusIni());
    const CliResult status = m_fixture->run({u"--status"_s, u"#7"_s, u"#8"_s, u"#9"_s});
    QCOMPARE(status.err, QString());
    QCOMPARE(status.exitCode, 0);
    const QStringList lines = status.outLines();
    QCOMPARE(lines.size(), 3);
    QVERIFY2(QRegularExpression(
                 u"^up\t7\tfar-up\t%1\t10[.]2[.]0[.]20\tTCP [0-9]+ refused$"_s.arg(shown(UpMac)))
                 .match(lines[0])
                 .hasMatch(),
             qPrintable(lines[0]));
    QCOMPARE(
        lines.mid(1),
        (QStringList{u"unknown\t8\tfar-asleep\t%1\t10.2.0.50\ton another subnet: no answer"_s.arg(
                         shown(SleepingMac)),
                     u"unknown\t9\tsleeper.test\t02-00-00-02-00-33\t10.2.0.50\ton another "
                     u"subnet: no answer"_s}));

    const CliResult up = m_fixture->run({u"--wake"_s, u"far-up"_s, u"--wait=5"_s});
    QCOMPARE(up.err, QString());
    QCOMPARE(up.exitCode, 0);
    QCOMPARE(up.outLines().value(1).section(u'\t', 0, 2), u"woke\tfar-up\t"_s + shown(UpMac));
    const CliResult asleep = m_fixture->run({u"--wake"_s, u"far-asleep"_s, u"--wait=2"_s});
    QCOMPARE(asleep.errLines(),
             QStringList{
                 u"kiroda: #8 far-asleep %1: did not answer within 2 s"_s.arg(shown(SleepingMac))});
    QCOMPARE(asleep.exitCode, 4);
    m_net.recorder(Sleeping).receiveAll(100);
}

void TestReachCommand::statusAskedOverThere_data()
{
    QTest::addColumn<int>("sshPort");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("lines"); // patterns
    QTest::addColumn<QStringList>("errors");

    const QString via = u"root@"_s + RoutedNetwork::farAddress(Gateway);
    const QString upLine = u"up\t10\tup-over-there\t%1\t10[.]2[.]0[.]20\tvia %2: TCP [0-9]+ "
                           u"refused"_s.arg(shown(UpMac), QRegularExpression::escape(via));
    const QString unknownLine = u"unknown\t11\tunknown-over-there\t02-00-00-02-00-63\t\tvia "
                                u"%1: no address known"_s.arg(QRegularExpression::escape(via));
    QTest::newRow("kiroda over there answers for both")
        << KirodaPort << u"userkey"_s << QStringList{upLine, unknownLine} << QStringList{};
    const auto notAsked = [&via](int n, const QString &why) {
        return u"unknown\t%1\t%2\t%3\t\tvia %4: %5"_s.arg(n).arg(
            n == 10 ? u"up-over-there"_s : u"unknown-over-there"_s,
            n == 10 ? shown(UpMac) : u"02-00-00-02-00-63"_s, QRegularExpression::escape(via), why);
    };
    QTest::newRow("the key is not accepted")
        << KirodaPort << u"otherkey"_s
        << QStringList{notAsked(10, u"ssh was refused"_s), notAsked(11, u"ssh was refused"_s)}
        << QStringList{u"kiroda: %1: .*Permission denied.*"_s.arg(via),
                       u"kiroda: %1: the state of its computers could not be asked: ssh reached "
                       u"%1 but was refused.*"_s.arg(via)};
    QTest::newRow("no kiroda over there")
        << NoKirodaPort << u"userkey"_s
        << QStringList{notAsked(10, u"kiroda is not installed there"_s),
                       notAsked(11, u"kiroda is not installed there"_s)}
        << QStringList{u"kiroda: %1: kiroda-relay: kiroda is not installed here"_s.arg(via),
                       u"kiroda: %1: the state of its computers could not be asked: kiroda is "
                       u"not installed on %1"_s.arg(via)};
}

// --status of computers woken through the computer over there: it is asked, with one ssh for
// both, and its lines are the verdicts here, their evidence marked as from there; where it
// cannot be asked the verdict is unknown with why, and the lines ssh and the far side printed
// are shown.
void TestReachCommand::statusAskedOverThere()
{
    QFETCH(int, sshPort);
    QFETCH(QString, key);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, errors);
    if (!m_skipSsh.isEmpty())
        QSKIP(qPrintable(m_skipSsh));
    // The computer over there has seen the one that is up lately.
    QProcess ip;
    ip.start(u"ip"_s, {u"-n"_s, m_net.farNamespace(Gateway), u"neigh"_s, u"replace"_s,
                       RoutedNetwork::farAddress(Up), u"lladdr"_s, UpMac, u"dev"_s, u"eth0"_s,
                       u"nud"_s, u"reachable"_s});
    QVERIFY(ip.waitForFinished(10000));
    QCOMPARE(ip.exitCode(), 0);
    m_fixture->startWith(statusIni());
    const CliResult status =
        CliFixture::run({u"--status"_s, u"#10"_s, u"#11"_s}, withSsh(sshPort, key));
    QCOMPARE(status.exitCode, 0);
    const auto matches = [](const QStringList &got, const QStringList &patterns) {
        if (got.size() != patterns.size())
            return false;
        for (qsizetype i = 0; i < got.size(); ++i) {
            if (!QRegularExpression(QRegularExpression::anchoredPattern(patterns[i]))
                     .match(got[i])
                     .hasMatch())
                return false;
        }
        return true;
    };
    QVERIFY2(matches(status.outLines(), lines), qPrintable(status.out));
    QVERIFY2(matches(status.errLines(), errors), qPrintable(status.err));
}

// --wait after a wake-up through the computer over there: once it said it sent, the computer
// is confirmed from here as any other, across the router by its services.
void TestReachCommand::waitForAComputerWokenOverThere()
{
    if (!m_skipSsh.isEmpty())
        QSKIP(qPrintable(m_skipSsh));
    m_fixture->startWith(statusIni());
    const QString via = u"root@"_s + RoutedNetwork::farAddress(Gateway);
    const CliResult result = CliFixture::run(
        {u"--wake"_s, u"--via="_s + via, u"--wait=5"_s, u"far-up"_s}, withSsh(KirodaPort));
    QCOMPARE(result.exitCode, 0);
    const QStringList lines = result.outLines();
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0], u"sent\tfar-up\t%1\t"_s.arg(shown(UpMac)));
    QCOMPARE(lines[1].section(u'\t', 0, 2), u"woke\tfar-up\t"_s + shown(UpMac));
    // What the computer over there said of its send.
    QVERIFY2(result.err.contains(via + u": sent"_s), qPrintable(result.err));
}

QTEST_GUILESS_MAIN(TestReachCommand)
#include "tst_reachcommand.moc"
