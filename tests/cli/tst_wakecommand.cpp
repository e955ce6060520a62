// kiroda --wake on the wire: the test's computer is a network namespace of its own with two
// networks (veth links to further namespaces, a listener on port 9001 at each far end), and the
// built program runs there as an ordinary user, without a display, as from an ssh session.
// Every target form, --ticked, a network that refuses and none at all (exit 1, the later
// targets still tried), and a command beside a running window; the settings folder is the same
// byte for byte after every command.
#include "CliRun.h"
#include "support/PrivateNetwork.h"

#include <QSettings>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using PrivateNetwork::Networks;
using PrivateNetwork::Route;

namespace {
// The computers by the last octet of their address, 0A-1B-2C-3D-4E-xx.
QString macOf(int last)
{
    return u"0A-1B-2C-3D-4E-%1"_s.arg(last, 2, 16, QLatin1Char('0')).toUpper();
}

// Group 1: PC-1 (ticked), PC-%2 (a name as arg() would misread it), Twin (ticked); group 2: Twin
// (ticked), PC-13; group 3 empty.
QByteArray sampleIni()
{
    return CliFixture::ini({{1, u"1|PC-1|0a:1b:2c:3d:4e:01"_s},
                            {2, u"0|PC-%2|0a:1b:2c:3d:4e:2"_s},
                            {3, u"1|Twin|0A:1B:2C:3D:4E:03"_s},
                            {12, u"1|Twin|0a:1b:2c:3d:4e:0c"_s},
                            {13, u"0|PC-13|0a:1b:2c:3d:4e:0d"_s}},
                           {u"Office"_s, u"Sales"_s, u"Lab"_s}) +
           "[Config]\nOptLogo=0\n";
}

QString nameOf(int last)
{
    static const QMap<int, QString> names{
        {1, u"PC-1"_s}, {2, u"PC-%2"_s}, {3, u"Twin"_s}, {12, u"Twin"_s}, {13, u"PC-13"_s}};
    return names.value(last);
}

// The last octet of each datagram network n received, after checking it is a magic packet to
// 255.255.255.255 from the computer's address there (-1 for one that is not).
QList<int> computersReceived(const QList<WakeListener::Received> &received, int n)
{
    QList<int> found;
    for (const WakeListener::Received &d : received) {
        const QByteArray mac = d.bytes.mid(6, 6);
        const bool good = d.bytes.size() == 102 && d.bytes.startsWith(QByteArray(6, char(0xFF))) &&
                          d.bytes.mid(6) == mac.repeated(16) &&
                          mac.startsWith(QByteArray::fromHex("0a1b2c3d4e")) &&
                          d.destination == u"255.255.255.255"_s &&
                          d.source == Networks::senderAddress(n);
        found.append(good ? quint8(mac.at(5)) : -1);
    }
    return found;
}

// A rule of the computer's firewall that drops what goes out of network 1 to port 9001: the
// system refuses those sends (EPERM).
QString refuseOutOf(const QString &device)
{
    QProcess nft;
    nft.start(u"nft"_s, {u"-f"_s, u"-"_s});
    if (!nft.waitForStarted(5000))
        return u"nft is not there: "_s + nft.errorString();
    nft.write(u"table inet kiroda_test { chain out { type filter hook output priority 0; "
              u"oifname \"%1\" udp dport 9001 drop; }; }\n"_s.arg(device)
                  .toUtf8());
    nft.closeWriteChannel();
    if (!nft.waitForFinished(10000) || nft.exitCode() != 0)
        return u"nft cannot add the rule: "_s + QString::fromLocal8Bit(nft.readAllStandardError());
    return QString();
}
} // namespace

class TestWakeCommand : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void wakesEachTargetForm_data();
    void wakesEachTargetForm();
    void failedSends_data();
    void failedSends();
    void besideARunningWindow();

private:
    QString twoNetworks(Networks &networks)
    {
        QString why = networks.enter();
        if (why.isEmpty())
            why = networks.add(0, Route::Default);
        if (why.isEmpty())
            why = networks.add(1);
        return why;
    }

    std::unique_ptr<CliFixture> m_fixture;
};

void TestWakeCommand::init()
{
    m_fixture = std::make_unique<CliFixture>();
    m_fixture->startWith(sampleIni());
}

void TestWakeCommand::cleanup()
{
    if (m_fixture)
        QCOMPARE(m_fixture->folderContents(), m_fixture->keptFolder());
    m_fixture.reset();
}

void TestWakeCommand::wakesEachTargetForm_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QList<int>>("computers"); // in the order sent, by their last octet
    QTest::addColumn<QString>("verb");         // of each line; empty: no lines
    QTest::addColumn<QStringList>("notes");    // on stderr

    const auto row = [](const char *name, const QStringList &arguments, const QList<int> &computers,
                        const QString &verb = u"sent"_s, const QStringList &notes = {}) {
        QTest::newRow(name) << arguments << computers << verb << notes;
    };
    row("group number", {u"1"_s}, {1, 2, 3});
    row("group name, any case", {u"SALES"_s}, {12, 13});
    row("computer name (one that holds a %2)", {u"PC-%2"_s}, {2});
    row("a name of two computers: each, and said", {u"twin"_s}, {3, 12}, u"sent"_s,
        {u"kiroda: \"twin\" is the name of several computers (#3 Twin, #12 Twin): waking each"_s});
    row("slot", {u"#13"_s}, {13});
    row("MAC address with colons", {u"0a:1b:2c:3d:4e:99"_s}, {0x99});
    row("MAC address with dashes, capitals", {u"0A-1B-2C-3D-4E-98"_s}, {0x98});
    row("MAC address of single digits", {u"a:1b:2c:3d:4e:5"_s}, {0x05});
    row("MAC address without separators", {u"0a1b2c3d4e97"_s}, {0x97});
    row("MAC address in dotted quads", {u"0a1b.2c3d.4e96"_s}, {0x96});
    row("--ticked alone: every ticked computer, as Ctrl+O", {u"--ticked"_s}, {1, 3, 12});
    row("--ticked of a group", {u"-t"_s, u"1"_s}, {1, 3});
    row("several targets in their order, each computer once",
        {u"#3"_s, u"Office"_s, u"PC-1"_s, u"0a:1b:2c:3d:4e:99"_s}, {3, 1, 2, 0x99});
    row("--quiet", {u"--quiet"_s, u"twin"_s}, {3, 12}, QString());
    row("--dry-run: said, not sent", {u"--dry-run"_s, u"1"_s}, {}, u"would-send"_s);
}

void TestWakeCommand::wakesEachTargetForm()
{
    QFETCH(QStringList, arguments);
    QFETCH(QList<int>, computers);
    QFETCH(QString, verb);
    QFETCH(QStringList, notes);
    Networks networks;
    if (const QString why = twoNetworks(networks); !why.isEmpty())
        QSKIP(qPrintable(why));

    const CliResult result = m_fixture->run(QStringList{u"--wake"_s} + arguments);
    QCOMPARE(result.errLines(), notes);
    QCOMPARE(result.exitCode, 0);
    QList<int> said = computers;
    if (verb == u"would-send"_s)
        said = {1, 2, 3};
    QStringList lines;
    for (int last : said) {
        if (!verb.isEmpty())
            lines.append(
                QStringList{verb, nameOf(last), macOf(last), u"kwake0,kwake1"_s}.join(u'\t'));
    }
    QCOMPARE(result.outLines(), lines);
    for (int n : {0, 1})
        QCOMPARE(computersReceived(networks.listener(n).receiveAll(), n), computers);
}

void TestWakeCommand::failedSends_data()
{
    QTest::addColumn<bool>("refusingNetwork"); // else no network at all
    QTest::addColumn<QList<int>>("crossed");   // what network 0 received
    QTest::addColumn<QString>("error");

    QTest::newRow("network 1 refuses: each computer still tried out of both")
        << true << QList<int>{1, 2, 0x99}
        << u": error 5: the system refused the broadcast (not permitted, or blocked by a "
           u"firewall rule): allow outgoing UDP broadcasts to port 9001 (sent out of kwake0 only)"_s;
    QTest::newRow("no network at all: each computer still tried")
        << false << QList<int>{}
        << u": error 6: there is no route to 255.255.255.255: no network interface is up with "
           u"an address, or a network went away while sending"_s;
}

void TestWakeCommand::failedSends()
{
    QFETCH(bool, refusingNetwork);
    QFETCH(QList<int>, crossed);
    QFETCH(QString, error);
    Networks networks;
    QString why = refusingNetwork ? twoNetworks(networks) : networks.enter();
    if (why.isEmpty() && refusingNetwork)
        why = refuseOutOf(Networks::device(1));
    if (!why.isEmpty())
        QSKIP(qPrintable(why));

    const CliResult result =
        m_fixture->run({u"--wake"_s, u"#1"_s, u"PC-%2"_s, u"0a:1b:2c:3d:4e:99"_s});
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(result.out, QString());
    QCOMPARE(result.errLines(), (QStringList{u"kiroda: #1 PC-1 "_s + macOf(1) + error,
                                             u"kiroda: #2 PC-%2 "_s + macOf(2) + error,
                                             u"kiroda: "_s + macOf(0x99) + error}));
    if (refusingNetwork) {
        QCOMPARE(computersReceived(networks.listener(0).receiveAll(), 0), crossed);
        QCOMPARE(networks.listener(1).receiveAll().size(), 0);
    }
}

// A command runs beside the window on the same settings file: it takes no lock of the window's
// (the window stays, the command does not bring it to the front and end) and writes nothing.
void TestWakeCommand::besideARunningWindow()
{
    Networks networks;
    if (const QString why = twoNetworks(networks); !why.isEmpty())
        QSKIP(qPrintable(why));

    QProcess window;
    QProcessEnvironment windowEnv = m_fixture->environment();
    windowEnv.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    CliFixture::prepare(window, windowEnv);
    window.start(CliFixture::program(), {});
    QVERIFY(window.waitForStarted());
    // The window is up once its start has written its defaults and holds its lock.
    QTRY_VERIFY_WITH_TIMEOUT(
        QSettings(m_fixture->iniPath(), QSettings::IniFormat).contains(u"Config/OptTime(5)"_s),
        15000);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(m_fixture->iniPath() + u".instance"_s), 15000);
    m_fixture->keepFolder();

    const CliResult woken = m_fixture->run({u"--wake"_s, u"1"_s});
    QCOMPARE(woken.err, QString());
    QCOMPARE(woken.exitCode, 0);
    QCOMPARE(woken.outLines().size(), 3);
    QCOMPARE(computersReceived(networks.listener(0).receiveAll(), 0), (QList<int>{1, 2, 3}));
    const CliResult listed = m_fixture->run({u"--list"_s, u"2"_s});
    QCOMPARE(listed.exitCode, 0);
    QCOMPARE(listed.outLines().size(), 2);
    QCOMPARE(m_fixture->folderContents(), m_fixture->keptFolder());
    QCOMPARE(window.state(), QProcess::Running);

    window.terminate();
    if (!window.waitForFinished(5000)) {
        window.kill();
        window.waitForFinished(5000);
    }
    m_fixture->keepFolder(); // the window may write its position as it closes
}

QTEST_GUILESS_MAIN(TestWakeCommand)
#include "tst_wakecommand.moc"
