// The command line of the built program without a network: help and version, every option's
// and argument's errors, the roster list, what a missing or unreadable settings file gives,
// the messages' language, and that a command maps no GUI library. Every command runs without a
// display, as an ordinary user, and must leave the settings folder byte for byte as it was.
// The process sits in a network namespace with only loopback (without root, each command in one
// of its own), so that nothing could leave.
#include "CliRun.h"
#include "support/PrivateNetwork.h"
#include "system/ProgramIdentity.h"

#include <QSettings>
#include <QtTest>

#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;

namespace {
// Group 1: PC-1 ticked, PC-2 with single-digit octets, "Bad" with a G, a computer named "2";
// group 2: two computers named Twin and one named like group 3, none ticked; group 3 empty.
// The first Twin has a reach of every setting (its password as the user typed it), the second
// one whose port and password do not read.
QByteArray sampleIni()
{
    return CliFixture::ini({{1, u"1|PC-1|00:1a:2b:3c:4d:01"_s},
                            {2, u"0|PC-2|0:1a:2b:3c:4d:2"_s},
                            {3, u"1|Bad|00:1a:2b:3c:4d:5G"_s},
                            {5, u"1|2|00:1a:2b:3c:4d:05"_s},
                            {11, u"0|Twin|00:1a:2b:3c:4d:11"_s},
                            {12, u"0|Twin|00:1a:2b:3c:4d:12"_s},
                            {13, u"0|Lab|00:1a:2b:3c:4d:13"_s}},
                           {u"Office"_s, u"Sales"_s, u"Lab"_s}) +
           "[Destination]\n"
           "OptDestAddr(10)=10.2.0.15/24\nOptDestPort(10)=09\nOptDestRepeat(10)=3\n"
           "OptDestPass(10)=5e:c2:e7:01:02:03\nOptDestVia(10)=admin@gw.example\n"
           "OptDestPort(11)=abc\nOptDestPass(11)=5e-c2-e7\n";
}

// Whether a text holds the password of the sample roster (or its wrong one) in any spelling.
bool holdsPassword(const QString &text)
{
    QString bare = text.toLower();
    bare.remove(u'-').remove(u':');
    return bare.contains(u"5ec2e7"_s);
}
} // namespace

class TestCommandLine : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void helpAndVersion_data();
    void helpAndVersion();
    void usageErrors_data();
    void usageErrors();
    void listsTheRoster_data();
    void listsTheRoster();
    void invalidAddressInATargetsSlot_data();
    void invalidAddressInATargetsSlot();
    void passwordFromStandardInput_data();
    void passwordFromStandardInput();
    void passwordFromAnEndlessInput();
    void failuresOfAReachAreTold();
    void missingStore();
    void unreadableStore_data();
    void unreadableStore();
    void mapsNoGuiLibrary_data();
    void mapsNoGuiLibrary();
    void messagesInTheUsersLanguage_data();
    void messagesInTheUsersLanguage();
    void helpFitsEightyColumns_data();
    void helpFitsEightyColumns();
    void writeErrors_data();
    void writeErrors();
    void controlCharactersEscaped();
    void resultsAndMessagesInTheirOrder();
    void targetsNameTheirComputers_data();
    void targetsNameTheirComputers();
    void qtWindowOptionsOpenTheWindow_data();
    void qtWindowOptionsOpenTheWindow();
    void qtWindowOptionsBeforeACommand_data();
    void qtWindowOptionsBeforeACommand();

private:
    std::unique_ptr<CliFixture> m_fixture;
    QString m_isolated; // why the process is not on a network of its own; empty when it is
};

void TestCommandLine::initTestCase()
{
    QVERIFY2(QFileInfo::exists(CliFixture::program()), qPrintable(CliFixture::program()));
    m_isolated = PrivateNetwork::enterWithLoopbackOnly();
    // Without root, each command gets a network of its own instead.
    if (!m_isolated.isEmpty())
        m_isolated = CliFixture::ownNetworkForEachCommand(m_isolated);
}

void TestCommandLine::init()
{
    m_fixture = std::make_unique<CliFixture>();
    m_fixture->startWith(sampleIni());
}

// No command writes the settings folder: not the file, not a copy, not a lock.
void TestCommandLine::cleanup()
{
    // QCOMPARE leaves the function when it fails, so the reset below is then passed over; the next
    // init() replaces the fixture all the same.
    if (m_fixture)
        QCOMPARE(m_fixture->folderContents(), m_fixture->keptFolder());
    m_fixture.reset();
}

void TestCommandLine::helpAndVersion_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("printed");

    QTest::newRow("--help") << QStringList{u"--help"_s} << u"--wake"_s;
    QTest::newRow("-h") << QStringList{u"-h"_s} << u"Exit status:"_s;
    QTest::newRow("--version") << QStringList{u"--version"_s}
                               << QStringLiteral("kiroda " KIRODA_VERSION_TEXT);
    QTest::newRow("-v") << QStringList{u"-v"_s} << QStringLiteral("kiroda " KIRODA_VERSION_TEXT);
    // --help wins over a command beside it: group 1 is not woken, and "--dry-run", looked for in
    // the output, comes from the help text.
    QTest::newRow("--help beside a command")
        << QStringList{u"--wake"_s, u"1"_s, u"--help"_s} << u"--dry-run"_s;
    QTest::newRow("--help: exit status 4 of --wait")
        << QStringList{u"--help"_s} << u"4  with --wait: a computer did not answer in time"_s;
}

void TestCommandLine::helpAndVersion()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, printed);
    const CliResult result = m_fixture->run(arguments);
    QCOMPARE(result.err, QString());
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.out.contains(printed), qPrintable(result.out));
}

void TestCommandLine::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("says");
    QTest::addColumn<bool>("hint"); // the line that points to --help follows

    const auto row = [](const char *name, const QStringList &arguments, const QString &says,
                        bool hint = true) {
        QTest::newRow(name) << arguments << says << hint;
    };
    row("unknown long option", {u"--bogus"_s}, u"kiroda: unrecognized option '--bogus'"_s);
    row("unknown long option with a value", {u"--bogus=1"_s},
        u"kiroda: unrecognized option '--bogus=1'"_s);
    row("unknown short option", {u"-x"_s}, u"kiroda: invalid option -- 'x'"_s);
    row("unknown short option among known ones", {u"-wnx"_s, u"1"_s},
        u"kiroda: invalid option -- 'x'"_s);
    row("a value for a flag", {u"--list=1"_s},
        u"kiroda: option '--list' doesn't allow an argument"_s);
    row("a value for --help", {u"--help=x"_s},
        u"kiroda: option '--help' doesn't allow an argument"_s);
    row("an option spelt short", {u"--wak"_s, u"1"_s}, u"kiroda: unrecognized option '--wak'"_s);
    // Without the value it takes, an option of Qt's is none: its letters are read as ours.
    row("an option of Qt's without its value", {u"--list"_s, u"-style"_s},
        u"kiroda: invalid option -- 'y'"_s);
    row("an argument and no command", {u"stray"_s}, u"unexpected argument \"stray\""_s);
    row("--quiet alone", {u"--quiet"_s}, u"--quiet goes only with --wake"_s);
    row("--header without --list", {u"--header"_s}, u"--header goes only with --list"_s);
    row("--all with --wake", {u"--wake"_s, u"--all"_s, u"1"_s}, u"--all goes only with --list"_s);
    row("--dry-run with --list", {u"--list"_s, u"-n"_s}, u"--dry-run goes only with --wake"_s);
    row("--ticked with --list", {u"-l"_s, u"-t"_s}, u"--ticked goes only with --wake"_s);
    row("two commands", {u"--list"_s, u"--wake"_s, u"1"_s}, u"cannot be given together"_s);
    row("--list of two groups", {u"--list"_s, u"1"_s, u"2"_s},
        u"unexpected argument \"2\" after --list"_s);
    row("--list of group 4", {u"--list"_s, u"4"_s}, u"no group \"4\""_s);
    row("--list of a name no group has", {u"--list"_s, u"PC-1"_s}, u"no group \"PC-1\""_s);
    row("--wake without a target", {u"--wake"_s}, u"--wake needs a target, or --ticked"_s);
    row("--status with --list", {u"--status"_s, u"--list"_s}, u"cannot be given together"_s);
    row("--ticked with --status", {u"-s"_s, u"-t"_s}, u"--ticked goes only with --wake"_s);

    // --wait's values: whole seconds, given after "=" only.
    const QString seconds = u"' for '--wait': the time to wait is a whole number of seconds from "
                            u"1 to 3600"_s;
    row("--wait without --wake", {u"--status"_s, u"--wait"_s}, u"--wait goes only with --wake"_s);
    row("--wait with --dry-run", {u"-w"_s, u"-n"_s, u"1"_s, u"--wait"_s},
        u"--wait cannot be given with --dry-run"_s);
    for (const char *value : {"abc", "0", "-5", "1.5", "3601", " 5", "5s", "0x10", "01"}) {
        const QString option = u"--wait="_s + QString::fromLatin1(value);
        QTest::newRow(qPrintable(option))
            << QStringList{u"--wake"_s, u"1"_s, option}
            << u"kiroda: invalid argument '"_s + QString::fromLatin1(value) + seconds << true;
    }
    row("--wait= (empty)", {u"--wake"_s, u"1"_s, u"--wait="_s},
        u"kiroda: option '--wait=' requires a number of seconds, from 1 to 3600"_s);
    row("--wait's value after a blank is a target", {u"-w"_s, u"PC-1"_s, u"--wait"_s, u"60"_s},
        u"\"60\" names no computer or group"_s, false);
    row("--status of an unknown target", {u"--status"_s, u"nosuch"_s},
        u"\"nosuch\" names no computer or group"_s, false);

    // Targets that name nothing: said, and nothing is sent.
    row("an empty target", {u"-w"_s, QString()}, u"an empty target names nothing"_s, false);
    row("a target of blanks", {u"-w"_s, u"  "_s}, u"an empty target names nothing"_s, false);
    row("a MAC address with a G", {u"-w"_s, u"00:1a:2b:3c:4d:5G"_s},
        u"\"00:1a:2b:3c:4d:5G\" is not a MAC address"_s, false);
    row("a MAC address of five octets", {u"-w"_s, u"00:1a:2b:3c:4d"_s},
        u"\"00:1a:2b:3c:4d\" is not a MAC address"_s, false);
    row("a lone dash is a target", {u"-w"_s, u"-"_s}, u"\"-\" names no computer or group"_s, false);
    row("slot 31", {u"-w"_s, u"#31"_s}, u"no slot #31"_s, false);
    row("slot 0", {u"-w"_s, u"#0"_s}, u"no slot #0"_s, false);
    row("a slot that is no number", {u"-w"_s, u"#x"_s}, u"no slot #x"_s, false);
    row("an empty slot", {u"-w"_s, u"#4"_s}, u"slot #4 is empty"_s, false);
    row("an unknown name", {u"-w"_s, u"nosuch"_s}, u"\"nosuch\" names no computer or group"_s,
        false);
    row("a computer named like a group number", {u"-w"_s, u"2"_s}, u"\"2\" is ambiguous"_s, false);
    row("a computer named like a group", {u"-w"_s, u"lab"_s}, u"\"lab\" is ambiguous"_s, false);
    row("a group without computers", {u"-w"_s, u"3"_s}, u"group 3 \"Lab\" has no computer"_s,
        false);
    row("--ticked of a group with none ticked", {u"-w"_s, u"-t"_s, u"Sales"_s},
        u"group 2 \"Sales\" has no ticked computer"_s, false);
    row("--ticked of a name with none ticked", {u"-w"_s, u"-t"_s, u"Twin"_s},
        u"no ticked computer is named \"Twin\""_s, false);
    row("one unknown among good targets", {u"-w"_s, u"PC-1"_s, u"nosuch"_s, u"#1"_s},
        u"\"nosuch\" names no computer or group"_s, false);

    // The reach options' values, read as the stored settings are: the command stops before
    // anything is sent, and a password is never repeated.
    const auto reach = [&row](const char *name, const QStringList &options, const QString &says) {
        row(name, QStringList{u"--wake"_s} + options + QStringList{u"PC-1"_s}, says);
    };
    row("--to without its value", {u"--wake"_s, u"PC-1"_s, u"--to"_s},
        u"kiroda: option '--to' requires an argument"_s);
    reach("--to with a prefix of 33", {u"--to"_s, u"10.2.0.15/33"_s},
          u"kiroda: invalid argument '10.2.0.15/33' for '--to': the prefix after '/' is a "
          u"number from 0 to 32"_s);
    reach("--to= an address out of range", {u"--to=10.2.0.300"_s},
          u"kiroda: invalid argument '10.2.0.300' for '--to': it is no IPv4 address"_s);
    reach("--to a name with a prefix", {u"--to=nas.example/24"_s},
          u"for '--to': only an IPv4 address takes a prefix (IPv6 has no broadcast)"_s);
    reach("--to a link-local address without its interface", {u"--to"_s, u"fe80::15"_s},
          u"for '--to': a link-local address or ff02::1 needs its interface after '%'"_s);
    reach("--to an interface that starts with '-'", {u"--to"_s, u"ff02::1%-eth0"_s},
          u"for '--to': what follows '%' is no interface name"_s);
    reach("--to another multicast group", {u"--to"_s, u"ff02::2%eth0"_s},
          u"for '--to': the one IPv6 multicast group a packet can go to is ff02::1%INTERFACE"_s);
    for (const char *port : {"0", "65536", "9x", "-7"})
        QTest::addRow("--port %s", port)
            << QStringList{u"--wake"_s, u"--port"_s, QString::fromLatin1(port), u"PC-1"_s}
            << u"kiroda: invalid argument '%1' for '--port': the port is a whole number from 1 "
               u"to 65535"_s.arg(QString::fromLatin1(port))
            << true;
    for (const char *repeat : {"0", "6", "2.5"})
        QTest::addRow("--repeat=%s", repeat)
            << QStringList{u"--wake"_s, u"--repeat="_s + QString::fromLatin1(repeat), u"PC-1"_s}
            << u"kiroda: invalid argument '%1' for '--repeat': the number of sends is a whole "
               u"number from 1 to 5"_s.arg(QString::fromLatin1(repeat))
            << true;
    reach("--password of five octets", {u"--password"_s, u"5e-c2-e7-01-02"_s},
          u"kiroda: invalid argument for '--password': a SecureOn password is six pairs of "
          u"hexadecimal digits, as 01-23-45-67-89-AB"_s);
    reach("--password= with a G", {u"--password=5e-c2-e7-01-02-0G"_s},
          u"kiroda: invalid argument for '--password': a SecureOn password"_s);
    reach("--password and --password-stdin",
          {u"--password=5e-c2-e7-01-02-03"_s, u"--password-stdin"_s},
          u"kiroda: --password and --password-stdin cannot be given together"_s);
    reach("--password-stdin with a value", {u"--password-stdin=5e-c2-e7-01-02-03"_s},
          u"kiroda: option '--password-stdin' doesn't allow an argument"_s);
    reach("--via a user with a blank", {u"--via"_s, u"a b@gw"_s},
          u"kiroda: invalid argument 'a b@gw' for '--via': the user before '@' may hold "
          u"letters"_s);
    reach("--via without a host", {u"--via=root@"_s},
          u"kiroda: invalid argument 'root@' for '--via': it is no host name or IP address, as "
          u"[USER@]HOST"_s);
    // ssh would read it as an option of its own.
    reach("--via an option of ssh", {u"--via=-oProxyCommand=sh"_s},
          u"for '--via': it is no host name or IP address"_s);
    row("--to with --list", {u"--list"_s, u"--to"_s, u"10.2.0.15"_s},
        u"--to goes only with --wake"_s);
    row("--via with --status", {u"--status"_s, u"--via=gw"_s}, u"--via goes only with --wake"_s);
}

void TestCommandLine::usageErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, says);
    QFETCH(bool, hint);
    if (arguments.contains(u"-w"_s) && !m_isolated.isEmpty())
        QSKIP(qPrintable(u"a wake-up is run only on a network of the test's own: "_s + m_isolated));

    const CliResult result = m_fixture->run(arguments);
    QCOMPARE(result.exitCode, 2);
    QCOMPARE(result.out, QString());
    const QStringList lines = result.errLines();
    QCOMPARE(lines.size(), hint ? 2 : 1);
    QVERIFY2(lines[0].startsWith(u"kiroda: "_s) && lines[0].contains(says), qPrintable(lines[0]));
    if (hint)
        QCOMPARE(lines[1], u"Try 'kiroda --help' for more information."_s);
    QVERIFY2(!holdsPassword(result.err), qPrintable(result.err));
}

void TestCommandLine::listsTheRoster_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("lines");

    const QStringList group1{u"1\tOffice\t1\t1\tPC-1\t00-1A-2B-3C-4D-01"_s,
                             u"1\tOffice\t2\t0\tPC-2\t00-1A-2B-3C-4D-02"_s,
                             u"1\tOffice\t3\t1\tBad\t00-1a-2b-3c-4d-5G"_s,
                             u"1\tOffice\t5\t1\t2\t00-1A-2B-3C-4D-05"_s};
    const QStringList group2{u"2\tSales\t11\t0\tTwin\t00-1A-2B-3C-4D-11"_s,
                             u"2\tSales\t12\t0\tTwin\t00-1A-2B-3C-4D-12"_s,
                             u"2\tSales\t13\t0\tLab\t00-1A-2B-3C-4D-13"_s};
    const QString header = u"group\tgroup name\tslot\tticked\tname\tmac"_s;
    QStringList group3All;
    for (int slot = 21; slot <= 30; ++slot)
        group3All.append(u"3\tLab\t%1\t0\t\t\t\t\t\t\t"_s.arg(slot));
    // Each computer's reach after the roster's columns: in the form it is kept in, as stored
    // where it does not read, of the password only whether there is one.
    QStringList group2All{
        u"2\tSales\t11\t0\tTwin\t00-1A-2B-3C-4D-11\t10.2.0.15/24\t9\t3\tyes\tadmin@gw.example"_s,
        u"2\tSales\t12\t0\tTwin\t00-1A-2B-3C-4D-12\t\tabc\t\tinvalid\t"_s,
        u"2\tSales\t13\t0\tLab\t00-1A-2B-3C-4D-13\t\t\t\t\t"_s};
    for (int slot = 14; slot <= 20; ++slot)
        group2All.append(u"2\tSales\t%1\t0\t\t\t\t\t\t\t"_s.arg(slot));

    QTest::newRow("every group, the empty slots left out")
        << QStringList{u"--list"_s} << group1 + group2;
    QTest::newRow("group by number") << QStringList{u"--list"_s, u"2"_s} << group2;
    QTest::newRow("group by name, any case") << QStringList{u"-l"_s, u"SALES"_s} << group2;
    QTest::newRow("--header of an empty group")
        << QStringList{u"--list"_s, u"--header"_s, u"3"_s} << QStringList{header};
    QTest::newRow("--all: the empty slots too")
        << QStringList{u"--list"_s, u"--all"_s, u"3"_s} << group3All;
    QTest::newRow("--all: each computer's reach, named by --header")
        << QStringList{u"--list"_s, u"--all"_s, u"--header"_s, u"Sales"_s}
        << QStringList{header + u"\tdestination\tport\trepeat\tpassword\tvia"_s} + group2All;
}

void TestCommandLine::listsTheRoster()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, lines);
    const CliResult result = m_fixture->run(arguments);
    QCOMPARE(result.err, QString());
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out.split(u'\n'), lines + QStringList{QString()});
    QVERIFY(!holdsPassword(result.out));
}

// Group 1 holds a slot whose address has a G: the others of the group are still woken (here:
// a dry run says so), the bad one is told, and the status is 2.
void TestCommandLine::invalidAddressInATargetsSlot_data()
{
    QTest::addColumn<QStringList>("arguments"); // after --wake
    QTest::addColumn<QStringList>("out");
    QTest::addColumn<QStringList>("errors"); // the start of each line on stderr

    const QString bad = u"kiroda: #3 Bad: the MAC address \"00-1a-2b-3c-4d-5G\" is not six pairs "
                        u"of hexadecimal digits; it was not woken"_s;
    // Loopback alone has no route to the broadcast address: PC-1's send fails (exit 1).
    const QString failed = u"kiroda: #1 PC-1 00-1A-2B-3C-4D-01: error 6: "_s;
    QTest::newRow("the others of its group still said")
        << QStringList{u"--dry-run"_s, u"1"_s}
        << QStringList{u"would-send\tPC-1\t00-1A-2B-3C-4D-01\t-"_s,
                       u"would-send\tPC-2\t00-1A-2B-3C-4D-02\t-"_s,
                       u"would-send\t2\t00-1A-2B-3C-4D-05\t-"_s}
        << QStringList{bad};
    QTest::newRow("after a failed send: the usage error is the status")
        << QStringList{u"PC-1"_s, u"Bad"_s} << QStringList{} << QStringList{failed, bad};
    QTest::newRow("before a failed send: the usage error is the status")
        << QStringList{u"Bad"_s, u"PC-1"_s} << QStringList{} << QStringList{bad, failed};
}

// A slot whose address does not read is a usage error (2), whatever else failed beside it.
void TestCommandLine::invalidAddressInATargetsSlot()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, out);
    QFETCH(QStringList, errors);
    if (!m_isolated.isEmpty())
        QSKIP(qPrintable(m_isolated));
    const CliResult result = m_fixture->run(QStringList{u"--wake"_s} + arguments);
    QCOMPARE(result.exitCode, 2);
    QCOMPARE(result.outLines(), out);
    const QStringList lines = result.errLines();
    QCOMPARE(lines.size(), errors.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        QVERIFY2(lines[i].startsWith(errors[i]), qPrintable(lines.join(u'\n')));
}

void TestCommandLine::passwordFromStandardInput_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("says"); // on stderr; empty: the dry run names PC-1

    const QString none = u"kiroda: --password-stdin: the first line of standard input holds no "
                         u"password"_s;
    const QString wrong = u"kiroda: --password-stdin: the first line of standard input is no "
                          u"password: a SecureOn password is six pairs of hexadecimal digits, as "
                          u"01-23-45-67-89-AB"_s;
    QTest::newRow("a line") << QByteArray("5E-C2-E7-01-02-03\n") << QString();
    QTest::newRow("with colons, lower case, no line end")
        << QByteArray("5e:c2:e7:01:02:03") << QString();
    QTest::newRow("a line of a terminal in raw mode, then more lines")
        << QByteArray("5e-c2-e7-01-02-03\r\nsecond line\n") << QString();
    QTest::newRow("blanks around it") << QByteArray("  5e-c2-e7-01-02-03 \n") << QString();
    QTest::newRow("nothing: the input ends at once") << QByteArray() << none;
    QTest::newRow("an empty line, the password on the next")
        << QByteArray("\n5e-c2-e7-01-02-03\n") << none;
    QTest::newRow("five octets") << QByteArray("5e-c2-e7-01-02\n") << wrong;
    QTest::newRow("a line without its end, too long for a password")
        << QByteArray("5e-c2-e7-01-02-03").repeated(100) << wrong;
}

// --password-stdin reads the first line, as the far side of 経由 is given it; a dry run then
// says what would go, and never the password.
void TestCommandLine::passwordFromStandardInput()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, says);
    if (!m_isolated.isEmpty())
        QSKIP(qPrintable(m_isolated));
    const CliResult result =
        m_fixture->run({u"--wake"_s, u"--dry-run"_s, u"--password-stdin"_s, u"PC-1"_s}, input);
    QVERIFY2(!holdsPassword(result.out + result.err), qPrintable(result.out + result.err));
    if (says.isEmpty()) {
        QCOMPARE(result.err, QString());
        QCOMPARE(result.outLines(), QStringList{u"would-send\tPC-1\t00-1A-2B-3C-4D-01\t-"_s});
        QCOMPARE(result.exitCode, 0);
    } else {
        QCOMPARE(result.errLines(),
                 (QStringList{says, u"Try 'kiroda --help' for more information."_s}));
        QCOMPARE(result.out, QString());
        QCOMPARE(result.exitCode, 2);
    }
}

// An input that never ends (NUL bytes without a line's end) is read no further than a password's
// line may be long: refused at once, not read for ever.
void TestCommandLine::passwordFromAnEndlessInput()
{
    if (!m_isolated.isEmpty())
        QSKIP(qPrintable(m_isolated));
    QProcess process;
    CliFixture::prepare(process, m_fixture->environment());
    process.setStandardInputFile(u"/dev/zero"_s);
    process.start(CliFixture::program(),
                  {u"--wake"_s, u"--dry-run"_s, u"--password-stdin"_s, u"PC-1"_s});
    QVERIFY(process.waitForFinished(20000));
    QCOMPARE(process.exitCode(), 2);
    QVERIFY(QString::fromUtf8(process.readAllStandardError())
                .startsWith(u"kiroda: --password-stdin: the first line of standard input is no "
                            u"password"_s));
    QCOMPARE(process.readAllStandardOutput(), QByteArray());
}

// A computer whose stored reach does not read is told, with each setting that is wrong (never
// the password), and not woken; the others are. Without ssh, 経由 fails as its own error.
// Both give exit status 1, as a failed send does.
void TestCommandLine::failuresOfAReachAreTold()
{
    if (!m_isolated.isEmpty())
        QSKIP(qPrintable(m_isolated));
    CliResult result = m_fixture->run({u"--wake"_s, u"--dry-run"_s, u"Sales"_s});
    QCOMPARE(result.outLines(), (QStringList{u"would-send\tTwin\t00-1A-2B-3C-4D-11\t"_s,
                                             u"would-send\tLab\t00-1A-2B-3C-4D-13\t-"_s}));
    const QStringList errors = result.errLines();
    QCOMPARE(errors.size(), 4);
    // The first Twin goes through its 経由, with all of its reach; the dry run shows the ssh.
    QVERIFY2(errors[0].startsWith(u"kiroda: admin@gw.example: ssh -o BatchMode=yes "_s) &&
                 errors[0].contains(u"-l admin -- gw.example"_s) &&
                 errors[0].contains(u"'\\''--to=10.2.0.15/24'\\''"_s) &&
                 errors[0].contains(u"--password-stdin"_s),
             qPrintable(errors[0]));
    QCOMPARE(errors.mid(1),
             (QStringList{u"kiroda: #12 Twin 00-1A-2B-3C-4D-12: error 18: its reach in the "
                          u"settings file (section Destination) is not valid, so it was not "
                          u"woken: correct it, or give the setting with --to, --port, --repeat, "
                          u"--password or --via"_s,
                          u"kiroda: #12 Twin: OptDestPort(11)=abc: the port is a whole number "
                          u"from 1 to 65535"_s,
                          u"kiroda: #12 Twin: OptDestPass(11): a SecureOn password is six pairs "
                          u"of hexadecimal digits, as 01-23-45-67-89-AB"_s}));
    QVERIFY(!holdsPassword(result.out + result.err));
    QCOMPARE(result.exitCode, 1);

    // Given on the command line, a setting takes the place of the one that does not read.
    result = m_fixture->run(
        {u"--wake"_s, u"-n"_s, u"--port=7"_s, u"--password=01-23-45-67-89-ab"_s, u"#12"_s});
    QCOMPARE(result.err, QString());
    QCOMPARE(result.outLines(), QStringList{u"would-send\tTwin\t00-1A-2B-3C-4D-12\t-"_s});
    QCOMPARE(result.exitCode, 0);

    // No ssh on this computer: each computer fails, and the one after it is still tried.
    QProcessEnvironment env = m_fixture->environment();
    env.insert(u"PATH"_s, m_fixture->runtimeFolder());
    result = CliFixture::run({u"--wake"_s, u"--via=gw.example"_s, u"PC-1"_s, u"PC-2"_s}, env);
    const QString noSsh = u": error 17: ssh is not installed on this computer (install "
                          u"openssh-client)"_s;
    QCOMPARE(result.errLines(), (QStringList{u"kiroda: #1 PC-1 00-1A-2B-3C-4D-01"_s + noSsh,
                                             u"kiroda: #2 PC-2 00-1A-2B-3C-4D-02"_s + noSsh}));
    QCOMPARE(result.out, QString());
    QCOMPARE(result.exitCode, 1);
}

// No settings file: an empty roster, the default group names, and nothing written.
void TestCommandLine::missingStore()
{
    QFile::remove(m_fixture->iniPath());
    m_fixture->keepFolder();
    QVERIFY(m_fixture->keptFolder().isEmpty());

    CliResult result = m_fixture->run({u"--list"_s});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, QString());
    result = m_fixture->run({u"--list"_s, u"--all"_s, u"Workgroup 2"_s});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.outLines().size(), 10);
    QCOMPARE(result.outLines().first(), u"2\tWorkgroup 2\t11\t0\t\t\t\t\t\t\t"_s);
    if (!m_isolated.isEmpty())
        QSKIP(qPrintable(m_isolated));
    for (const QString &target : {u"1"_s, u"PC-1"_s, u"#1"_s}) {
        result = m_fixture->run({u"--wake"_s, target});
        QCOMPARE(result.exitCode, 2);
        QCOMPARE(result.out, QString());
    }
}

void TestCommandLine::unreadableStore_data()
{
    QTest::addColumn<bool>("folderInItsPlace");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("says");

    QTest::newRow("a folder where the file should be")
        << true << QByteArray() << u"\": it is a directory"_s;
    // Names in Shift-JIS: the window keeps such a file aside; a command does not touch it.
    QTest::newRow("not UTF-8") << false
                               << QByteArray("[Computer_Name]\nOptCompName(0)=\x83\x65\x83\x58\n")
                               << u"it is not UTF-8 or not an INI file"_s;
    // Files the window would take for a roster of nothing: no settings file holds a NUL byte.
    QTest::newRow("NUL bytes") << false << QByteArray(4096, '\0')
                               << u"\": it is not a text file (it holds NUL bytes)"_s;
    QTest::newRow("binary") << false
                            << QByteArray("\x7f"
                                          "ELF\x02\x01\x01") +
                                   QByteArray(9, '\0') + "[Config]\nOptLogo=1\n"
                            << u"\": it is not a text file (it holds NUL bytes)"_s;
    // The user's own link to such a file is followed as the window follows it.
    QTest::newRow("NUL bytes, through a link")
        << false << QByteArray("linked NUL") << u"\": it is not a text file (it holds NUL bytes)"_s;
    // Made in its place by the body: "fifo", "device", "large", "open", "closed", "linked NUL".
    QTest::newRow("a FIFO") << false << QByteArray("fifo") << u"\": it is a FIFO"_s;
    QTest::newRow("a link to /dev/zero")
        << false << QByteArray("device") << u"\": it is a device"_s;
    QTest::newRow("larger than 8 MiB")
        << false << QByteArray("large") << u"\": it is larger than 8 MiB"_s;
    // Not the user's alone, as the window refuses it: the reason, not a bare "cannot read".
    QTest::newRow("writable by others")
        << false << QByteArray("open") << u"\": other users may write \""_s;
    QTest::newRow("closed to the user")
        << false << QByteArray("closed") << u"\": permission denied"_s;
}

void TestCommandLine::unreadableStore()
{
    QFETCH(bool, folderInItsPlace);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, says);
    QFile::remove(m_fixture->iniPath());
    const QByteArray path = QFile::encodeName(m_fixture->iniPath());
    if (folderInItsPlace) {
        QVERIFY(QDir().mkdir(m_fixture->iniPath()));
    } else if (bytes == "fifo") {
        QCOMPARE(::mkfifo(path.constData(), 0600), 0);
        // Root runs the program as nobody, whose file it must be; a user's own is theirs already.
        if (::geteuid() == 0)
            QCOMPARE(::chown(path.constData(), CliFixture::Nobody, CliFixture::Nobody), 0);
    } else if (bytes == "device") {
        QVERIFY(QFile::link(u"/dev/zero"_s, m_fixture->iniPath()));
    } else if (bytes == "large") {
        m_fixture->writeIni("[Computer_Name]\nOptCompName(0)=PC-1\n");
        QVERIFY(QFile::resize(m_fixture->iniPath(), 70 * 1024 * 1024)); // sparse: no 70 MB
    } else if (bytes == "linked NUL") {
        const QString real = m_fixture->configFolder() + u"/zeros.ini"_s;
        QFile file(real);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, '\0'));
        file.close();
        if (::geteuid() == 0) {
            QCOMPARE(::chown(QFile::encodeName(real).constData(), CliFixture::Nobody,
                             CliFixture::Nobody),
                     0);
        }
        QVERIFY(QFile::link(real, m_fixture->iniPath()));
    } else if (bytes == "open") {
        m_fixture->writeIni(sampleIni());
        QCOMPARE(::chmod(path.constData(), 0666), 0);
    } else if (bytes == "closed") {
        m_fixture->writeIni(sampleIni());
        QVERIFY(QFile::setPermissions(m_fixture->iniPath(), QFileDevice::Permissions()));
    } else {
        m_fixture->writeIni(bytes);
    }
    m_fixture->keepFolder();

    QList<QStringList> commands{{u"--list"_s}};
    if (m_isolated.isEmpty())
        commands.append({u"--wake"_s, u"00:1a:2b:3c:4d:5e"_s});
    for (const QStringList &arguments : commands) {
        const CliResult result = m_fixture->run(arguments);
        QCOMPARE(result.exitCode, 3);
        QCOMPARE(result.out, QString());
        QCOMPARE(result.errLines().size(), 1);
        QVERIFY2(result.err.contains(says) && result.err.contains(m_fixture->iniPath()),
                 qPrintable(result.err));
    }
}

void TestCommandLine::mapsNoGuiLibrary_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("--help") << QStringList{u"--help"_s} << 0;
    QTest::newRow("--list") << QStringList{u"--list"_s} << 0;
    QTest::newRow("an unknown option") << QStringList{u"--bogus"_s} << 2;
    QTest::newRow("--wake --dry-run") << QStringList{u"--wake"_s, u"-n"_s, u"PC-1"_s} << 0;
    // An address alone: no name to look up, only the neighbour table and the probes.
    QTest::newRow("--status") << QStringList{u"--status"_s, u"00:1a:2b:3c:4d:5e"_s} << 0;
    // With a window application, xcb would bring in the X11 libraries. The --list beside it makes
    // this a command, so the option must have no such effect.
    QTest::newRow("with an option of Qt's windows")
        << QStringList{u"-platform"_s, u"xcb"_s, u"--list"_s} << 0;
}

// The command line is a QCoreApplication on Qt Core alone: the process never maps Qt GUI or
// Qt Widgets (the window module that links them is not loaded), so it needs no display.
void TestCommandLine::mapsNoGuiLibrary()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    if ((arguments.contains(u"--wake"_s) || arguments.contains(u"--status"_s)) &&
        !m_isolated.isEmpty())
        QSKIP(qPrintable(m_isolated));
    const QString maps = m_fixture->runtimeFolder() + u"/maps"_s;
    QProcessEnvironment env = m_fixture->environment();
    env.insert(u"LD_PRELOAD"_s, CliFixture::mapsProbe());
    env.insert(u"KIRODA_TEST_MAPS_FILE"_s, maps);
    // Built with AddressSanitizer, the program would refuse a library preloaded before its own.
    env.insert(u"ASAN_OPTIONS"_s, env.value(u"ASAN_OPTIONS"_s) + u":verify_asan_link_order=0"_s);
    const CliResult result = CliFixture::run(arguments, env);
    QCOMPARE(result.exitCode, exitCode);

    QFile file(maps);
    QVERIFY2(file.open(QIODevice::ReadOnly), "the probe wrote no copy of /proc/self/maps");
    const QByteArray mapped = file.readAll();
    QVERIFY2(mapped.contains("libQt6Core.so"), mapped.constData());
    for (const char *library :
         {"libQt6Gui.so", "libQt6Widgets.so", "kiroda-window.so", "libxcb.so", "libX11.so"})
        QVERIFY2(!mapped.contains(library), library);
}

void TestCommandLine::messagesInTheUsersLanguage_data()
{
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("says");

    QTest::newRow("English by default")
        << u"LANG"_s << u"C.UTF-8"_s << QStringList{u"--wake"_s} << u"--wake needs a target"_s;
    QTest::newRow("Japanese under LANG")
        << u"LANG"_s << u"ja_JP.UTF-8"_s << QStringList{u"--wake"_s}
        << u"--wake には対象か --ticked が必要です"_s;
    QTest::newRow("Japanese under LC_ALL")
        << u"LC_ALL"_s << u"ja_JP.UTF-8"_s << QStringList{u"--list"_s, u"9"_s}
        << u"グループ「9」はありません"_s;
    // Qt reads the language from each of these; the English start asks Qt nothing where none
    // of them could name Japanese.
    QTest::newRow("Japanese under LANGUAGE")
        << u"LANGUAGE"_s << u"fr:ja"_s << QStringList{u"--wake"_s}
        << u"--wake には対象か --ticked が必要です"_s;
    QTest::newRow("Japanese under LC_MESSAGES")
        << u"LC_MESSAGES"_s << u"ja_JP.UTF-8"_s << QStringList{u"--wake"_s}
        << u"--wake には対象か --ticked が必要です"_s;
    QTest::newRow("Japanese by its three-letter code")
        << u"LANG"_s << u"jpn"_s << QStringList{u"--wake"_s}
        << u"--wake には対象か --ticked が必要です"_s;
    QTest::newRow("Japanese: an unknown option")
        << u"LANG"_s << u"ja_JP.UTF-8"_s << QStringList{u"--bogus"_s}
        << u"kiroda: '--bogus' というオプションはありません\n詳しくは 'kiroda --help' を実行してください。"_s;
    QTest::newRow("Japanese: a bad --wait")
        << u"LANG"_s << u"ja_JP.UTF-8"_s << QStringList{u"-w"_s, u"1"_s, u"--wait=x"_s}
        << u"'--wait' の値 'x' は無効です：待つ時間は 1 から 3600 までの整数の秒数で指定してください"_s;
    QTest::newRow("Japanese: a bad --port")
        << u"LANG"_s << u"ja_JP.UTF-8"_s << QStringList{u"-w"_s, u"1"_s, u"--port=0"_s}
        << u"'--port' の値 '0' は無効です：ポートは 1 から 65535 の整数で指定してください"_s;
    QTest::newRow("Japanese: a bad --password")
        << u"LANG"_s << u"ja_JP.UTF-8"_s << QStringList{u"-w"_s, u"1"_s, u"--password=1"_s}
        << u"'--password' の値は無効です：SecureOn パスワードは 16 進数 2 桁の 6 組"_s;
    QTest::newRow("Japanese help")
        << u"LANG"_s << u"ja_JP.UTF-8"_s << QStringList{u"-h"_s} << u"\n終了ステータス：\n"_s;
    QTest::newRow("English under another language without a translation")
        << u"LANG"_s << u"de_DE.UTF-8"_s << QStringList{u"-h"_s} << u"Exit status:"_s;
}

void TestCommandLine::messagesInTheUsersLanguage()
{
    QFETCH(QString, variable);
    QFETCH(QString, locale);
    QFETCH(QStringList, arguments);
    QFETCH(QString, says);
    QProcessEnvironment env = m_fixture->environment();
    env.insert(variable, locale);
    const CliResult result = CliFixture::run(arguments, env);
    // Help goes to stdout and errors to stderr; joined, one check serves both kinds of row.
    QVERIFY2((result.out + result.err).contains(says), qPrintable(result.out + result.err));
}

namespace {
// The columns a line fills on a terminal: two for each full-width character.
int columnsOf(const QString &line)
{
    int columns = 0;
    for (const char32_t c : line.toUcs4()) {
        const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
                          (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
                          (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
                          (c >= 0xFFE0 && c <= 0xFFE6);
        columns += wide ? 2 : 1;
    }
    return columns;
}
} // namespace

void TestCommandLine::helpFitsEightyColumns_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("options");   // the heading of --wake's options
    QTest::addColumn<QStringList>("whole"); // texts the help holds, however its lines break
    QTest::newRow("English") << u"C.UTF-8"_s << u"Options of --wake:"_s
                             << QStringList{u"Wake the computers of the roster with Wake-on-LAN "
                                            u"magic packets, check which are up, or list them. "
                                            u"Without a command kiroda opens its window."_s,
                                            u"send to ADDRESS instead of every local network's "
                                            u"broadcast: with a prefix its subnet's broadcast "
                                            u"(10.2.0.15/24), an address or a host name as "
                                            u"unicast, an IPv6 address, or ff02::1%INTERFACE"_s};
    QTest::newRow("Japanese")
        << u"ja_JP.UTF-8"_s << u"--wake のオプション："_s
        << QStringList{u"登録したコンピュータを Wake-on-LAN のマジックパケットで起動します。"_s,
                       u"すべてのローカルネットワークのブロードキャストの代わりにアドレスへ送信しま"
                       u"す：プレフィックス付きならそのサブネットのブロードキャスト（10.2.0.15/"
                       u"24）、アドレスかホスト名ならユニキャスト、IPv6 アドレス、または "
                       u"ff02::1%インタフェース名"_s};
}

// Every line within 79 columns (a line that fills the 80th makes some terminals add an empty
// one), broken between words (English at a blank, Japanese also between two characters), no
// blank lost or added, and in every table of the help (the commands, each command's options, the
// other options, the targets, the exit statuses) the descriptions in one column, their later
// lines too, whatever the options' names and values are spelt in.
void TestCommandLine::helpFitsEightyColumns()
{
    QFETCH(QString, locale);
    QFETCH(QString, options);
    QFETCH(QStringList, whole);
    QProcessEnvironment env = m_fixture->environment();
    env.insert(u"LANG"_s, locale);
    const CliResult result = CliFixture::run({u"--help"_s}, env);
    QCOMPARE(result.exitCode, 0);
    const QStringList lines = result.out.split(u'\n');
    for (const QString &line : lines)
        QVERIFY2(columnsOf(line) <= 79,
                 qPrintable(u"%1 columns: %2"_s.arg(columnsOf(line)).arg(line)));
    // Each text as the help may break it: a blank as it is or as a line break and the next
    // line's indentation, and in Japanese also a break between two characters; nothing else.
    const bool english = locale.startsWith(u'C');
    for (const QString &text : whole) {
        QString pattern;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] == u' ') {
                pattern += u"(?: |\\n *)"_s;
                continue;
            }
            if (!english && i > 0 && text[i - 1] != u' ')
                pattern += u"(?:\\n *)?"_s;
            pattern += QRegularExpression::escape(text.mid(i, 1));
        }
        QVERIFY2(QRegularExpression(pattern).match(result.out).hasMatch(),
                 qPrintable(text + u"\n\n"_s + result.out));
    }

    // A table: a heading of its own ending in a colon, after an empty line, then entries ("  -w,
    // --wake  wake...", "  0  every target...") and their descriptions' later lines, indented
    // further, up to an empty line or a line of text.
    const QRegularExpression entry(u"^(  \\S| +-)"_s); // an option without a short name too
    QMap<QString, QList<int>> tables; // heading -> the column of each entry's description
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString heading = lines[i];
        if (heading.isEmpty() || heading.startsWith(u' ') || (i > 0 && !lines[i - 1].isEmpty()) ||
            !(heading.endsWith(u':') || heading.endsWith(u'：')) || i + 1 >= lines.size() ||
            !entry.match(lines[i + 1]).hasMatch())
            continue;
        QList<int> starts;
        for (qsizetype j = i + 1; j < lines.size(); ++j) {
            const QString &line = lines[j];
            if (!line.startsWith(u"  "_s))
                break;
            const bool first = entry.match(line).hasMatch();
            // The description starts after the entry's text and at least two blanks.
            const qsizetype gap =
                first ? line.indexOf(u"  "_s, line.indexOf(QRegularExpression(u"\\S"_s))) : 0;
            QVERIFY2(!first || gap > 0, qPrintable(line));
            const qsizetype text = line.indexOf(QRegularExpression(u"\\S"_s), gap);
            QVERIFY2(text > 0, qPrintable(line));
            const int column = columnsOf(line.left(text));
            if (first)
                starts.append(column);
            else
                QVERIFY2(column == starts.value(0), qPrintable(heading + u'\n' + line));
        }
        QVERIFY2(QSet<int>(starts.begin(), starts.end()).size() == 1, qPrintable(heading));
        tables.insert(heading, starts);
    }
    // Commands, the options of --wake, --status and --list, the other options, the targets,
    // the exit statuses.
    QCOMPARE(tables.size(), 7);
    // --ticked, --quiet, --dry-run, --wait[=SECONDS], --to, --port, --repeat, --password,
    // --password-stdin, --via
    QCOMPARE(tables.value(options).size(), 10);
    QVERIFY(result.out.contains(u"--wait[="_s));
    QVERIFY(lines.filter(u"<kiroda@example.org>"_s).size() == 1); // where to report bugs
}

void TestCommandLine::writeErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("redirection"); // of the shell that starts the program
    QTest::addColumn<QString>("says");        // on stderr; empty: nothing can be said

    const QString full = u"kiroda: write error: No space left on device\n"_s;
    const QString closed = u"kiroda: write error: Bad file descriptor\n"_s;
    const QList<std::pair<const char *, QStringList>> commands{
        {"--help", {u"--help"_s}},
        {"--version", {u"--version"_s}},
        {"--list", {u"--list"_s}},
        {"--list --header of an empty group", {u"--list"_s, u"--header"_s, u"3"_s}},
        {"--wake --dry-run", {u"--wake"_s, u"--dry-run"_s, u"PC-1"_s}},
        {"--status", {u"--status"_s, u"00:1a:2b:3c:4d:5e"_s}},
    };
    for (const auto &[name, arguments] : commands) {
        QTest::addRow("%s > /dev/full", name) << arguments << u">/dev/full"_s << full;
        QTest::addRow("%s, stdout closed", name) << arguments << u">&-"_s << closed;
    }
    // A message that cannot be written is a write error too; there is nowhere to say so.
    QTest::newRow("a usage error, stderr full")
        << QStringList{u"--bogus"_s} << u"2>/dev/full"_s << QString();
    QTest::newRow("a usage error, stderr closed")
        << QStringList{u"-w"_s, u"nosuch"_s} << u"2>&-"_s << QString();
    QTest::newRow("--list, both closed") << QStringList{u"--list"_s} << u">&- 2>&-"_s << QString();
}

// As coreutils' ls: a result that did not reach its file is no success.
void TestCommandLine::writeErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, redirection);
    QFETCH(QString, says);
    if ((arguments.contains(u"--wake"_s) || arguments.contains(u"--status"_s) ||
         arguments.contains(u"-w"_s)) &&
        !m_isolated.isEmpty())
        QSKIP(qPrintable(m_isolated));
    QProcess shell;
    CliFixture::prepare(shell, m_fixture->environment());
    shell.start(u"/bin/sh"_s, QStringList{u"-c"_s, u"exec \"$0\" \"$@\" "_s + redirection,
                                          CliFixture::program()} +
                                  arguments);
    QVERIFY(shell.waitForFinished(20000));
    QCOMPARE(shell.exitStatus(), QProcess::NormalExit);
    QCOMPARE(QString::fromUtf8(shell.readAllStandardError()), says);
    QCOMPARE(shell.exitCode(), 5);
}

// A name holding an escape sequence, a bell, a title sequence or a line break reaches no
// terminal raw: --list and the messages escape it, and the escaped form, typed back, names the
// same computer.
void TestCommandLine::controlCharactersEscaped()
{
    m_fixture->startWith("[Computer_Name]\n"
                         "OptCompOn(0)=1\nOptCompName(0)=\"esc\\x1B[31mred\"\n"
                         "OptCompOn(1)=0\nOptCompName(1)=\"bell\\x07\\ttab\\\\\"\n"
                         "OptCompOn(2)=0\nOptCompName(2)=\"\\x1B]0;title\\x07\"\n"
                         "OptCompName(3)=C:\\temp\n"
                         "[MAC_Address]\n"
                         "OptMAC_Add(0,0)=00\nOptMAC_Add(1,0)=1A\nOptMAC_Add(2,0)=2B\n"
                         "OptMAC_Add(3,0)=3C\nOptMAC_Add(4,0)=4D\nOptMAC_Add(5,0)=01\n");
    CliResult result = m_fixture->run({u"--list"_s});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.outLines(),
             (QStringList{u"1\tWorkgroup 1\t1\t1\tesc\\x1b[31mred\t00-1A-2B-3C-4D-01"_s,
                          u"1\tWorkgroup 1\t2\t0\tbell\\a\\ttab\\\\\t"_s,
                          u"1\tWorkgroup 1\t3\t0\t\\x1b]0;title\\a\t"_s,
                          u"1\tWorkgroup 1\t4\t0\tC:\\\\temp\t"_s}));

    // Messages: an argument's and a name's control characters escaped, a backslash as it is.
    result = m_fixture->run({u"--list"_s, u"no\u009bsuch\u202e\nname\\"_s});
    QCOMPARE(result.exitCode, 2);
    QCOMPARE(result.errLines().value(0),
             u"kiroda: no group \"no\\u009bsuch\\u202e\\nname\\\": the groups are 1 "
             u"\"Workgroup 1\", 2 \"Workgroup 2\" and 3 \"Workgroup 3\""_s);
    QVERIFY(!result.err.contains(QChar(0x1b)) && !result.err.contains(QChar(0x9b)));
    if (!m_isolated.isEmpty())
        QSKIP(qPrintable(m_isolated));
    result = m_fixture->run({u"--wake"_s, u"-t"_s, u"#2"_s});
    QCOMPARE(result.errLines(), QStringList{u"kiroda: #2 bell\\a\\ttab\\ is not ticked"_s});
    result = m_fixture->run(
        {u"--wake"_s, u"-n"_s, u"esc\\x1b[31mred"_s, u"C:\\temp"_s, u"c:\\\\TEMP"_s});
    QCOMPARE(result.outLines(),
             QStringList{u"would-send\tesc\\x1b[31mred\t00-1A-2B-3C-4D-01\t-"_s});
    QCOMPARE(result.errLines(),
             QStringList{u"kiroda: #4 C:\\temp: the MAC address \"\" is not "
                         u"six pairs of hexadecimal digits; it was not woken"_s});
    QCOMPARE(result.exitCode, 2);
}

// Results and messages on one file or terminal come in the order they were told: a result line
// is out before the message that follows it, although stdout to a pipe is held in a buffer.
void TestCommandLine::resultsAndMessagesInTheirOrder()
{
    if (!m_isolated.isEmpty())
        QSKIP(qPrintable(m_isolated));
    QProcess shell;
    CliFixture::prepare(shell, m_fixture->environment());
    shell.start(u"/bin/sh"_s,
                QStringList{u"-c"_s, u"exec \"$0\" \"$@\" 2>&1"_s, CliFixture::program(),
                            u"--wake"_s, u"--dry-run"_s, u"PC-1"_s, u"Bad"_s, u"PC-2"_s});
    QVERIFY(shell.waitForFinished(20000));
    const QStringList lines = QString::fromUtf8(shell.readAllStandardOutput()).split(u'\n');
    QCOMPARE(lines.size(), 4);
    QVERIFY2(lines[0].startsWith(u"would-send\tPC-1\t"_s), qPrintable(lines.join(u'\n')));
    QVERIFY2(lines[1].startsWith(u"kiroda: #3 Bad: the MAC address"_s),
             qPrintable(lines.join(u'\n')));
    QVERIFY2(lines[2].startsWith(u"would-send\tPC-2\t"_s), qPrintable(lines.join(u'\n')));
    QCOMPARE(shell.exitCode(), 2);
}

void TestCommandLine::targetsNameTheirComputers_data()
{
    QTest::addColumn<QStringList>("arguments"); // after --wake --dry-run
    QTest::addColumn<QStringList>("woken");     // the names of the lines, in their order
    QTest::addColumn<QString>("says");          // the first line on stderr; empty: none
    QTest::addColumn<QString>("slot20");        // the name of a computer in slot 20; empty: none

    const auto row = [](const char *name, const QStringList &arguments, const QStringList &woken,
                        const QString &says = QString()) {
        QTest::newRow(name) << arguments << woken << says << QString();
    };
    row("slot 30, the last", {u"#30"_s}, {u"Last"_s});
    row("slot 1", {u"#1"_s}, {u"First"_s});
    row("a slot with a leading zero", {u"#01"_s}, {},
        u"kiroda: no slot #01: the slots are #1 to #30"_s);
    row("a slot after a blank", {u"# 1"_s}, {}, u"kiroda: no slot # 1: the slots are #1 to #30"_s);
    row("a slot with a sign", {u"#+1"_s}, {}, u"kiroda: no slot #+1: the slots are #1 to #30"_s);
    row("slot 31", {u"#31"_s}, {}, u"kiroda: no slot #31: the slots are #1 to #30"_s);
    row("group 1, also named 1", {u"1"_s}, {u"First"_s, u"-n"_s},
        u"kiroda: #2 Dup has the MAC address of #1 First: its packet is sent once"_s);
    row("a group named like another group's number", {u"3"_s}, {},
        u"kiroda: \"3\" is ambiguous: a group number and a group's name; name the slot (#1 to "
        u"#30) instead"_s);
    row("a group by its name 3", {u"Three"_s}, {u"Last"_s});
    QTest::newRow("slot 1, also a computer's name")
        << QStringList{u"#1"_s} << QStringList{}
        << u"kiroda: \"#1\" is ambiguous: a slot and the name of #20 #1; name the slot (#1 to "
           u"#30) instead"_s
        << u"#1"_s;
    row("a computer named like an option, after --", {u"--"_s, u"--wait"_s}, {u"--wait"_s});
    row("a computer named -n, after --", {u"--"_s, u"-n"_s}, {u"-n"_s});
    row("the command given twice", {u"--wake"_s, u"-w"_s, u"#1"_s}, {u"First"_s});
    row("a slot and its own address: once", {u"#1"_s, u"00:00:00:00:01:00"_s}, {u"First"_s});
    row("an address of the roster is its computer", {u"00-00-00-00-1e-00"_s}, {u"Last"_s});
    row("an address and then its slot: once", {u"00:00:00:00:01:00"_s, u"#1"_s}, {u"First"_s});
    row("two slots of one address: once, and said", {u"#1"_s, u"#2"_s}, {u"First"_s},
        u"kiroda: #2 Dup has the MAC address of #1 First: its packet is sent once"_s);
    row("--ticked: a ticked slot", {u"-t"_s, u"#30"_s}, {u"Last"_s});
    row("--ticked: a slot that is not ticked", {u"-t"_s, u"#1"_s}, {},
        u"kiroda: #1 First is not ticked"_s);
    row("--ticked: the address of a ticked slot", {u"-t"_s, u"00:00:00:00:1e:00"_s}, {u"Last"_s});
    row("--ticked: an address no ticked computer has", {u"-t"_s, u"02:00:00:00:00:99"_s}, {},
        u"kiroda: no ticked computer has the MAC address 02:00:00:00:00:99"_s);
    row("--ticked: a group, the ticked ones", {u"-t"_s, u"1"_s}, {u"-n"_s});
}

// The targets' rules, against a roster of their own: slots by number, groups by number and by
// name, computers named like options, and each computer once however it is named.
void TestCommandLine::targetsNameTheirComputers()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, woken);
    QFETCH(QString, says);
    QFETCH(QString, slot20);
    if (!m_isolated.isEmpty())
        QSKIP(qPrintable(m_isolated));
    // Group 1 "1": First, Dup (First's address), "-n" (ticked); group 2 "3": "--wait"; group 3
    // "Three": Last in slot 30 (ticked).
    QMap<int, QString> rows{{1, u"0|First|00:00:00:00:01:00"_s},
                            {2, u"0|Dup|0:0:0:0:1:0"_s},
                            {3, u"1|-n|00:00:00:00:03:00"_s},
                            {11, u"0|--wait|00:00:00:00:0b:00"_s},
                            {30, u"1|Last|00:00:00:00:1e:00"_s}};
    if (!slot20.isEmpty())
        rows.insert(20, u"0|"_s + slot20 + u"|00:00:00:00:14:00"_s);
    m_fixture->startWith(CliFixture::ini(rows, {u"1"_s, u"3"_s, u"Three"_s}));
    const CliResult result = m_fixture->run(QStringList{u"--wake"_s, u"--dry-run"_s} + arguments);
    QCOMPARE(result.errLines().value(0), says);
    QStringList names;
    for (const QString &line : result.outLines())
        names.append(line.split(u'\t').value(1));
    QCOMPARE(names, woken);
    QCOMPARE(result.exitCode, woken.isEmpty() ? 2 : 0);
}

void TestCommandLine::qtWindowOptionsBeforeACommand_data()
{
    QTest::addColumn<QStringList>("options"); // Qt's, before --list
    QTest::addColumn<bool>("takesValue");

    // As Qt's documentation gives them: QGuiApplication's, QApplication's and the X11
    // platform's, those with a value and the flags.
    for (const char *name : {"platform",      "platformpluginpath",
                             "platformtheme", "plugin",
                             "qmljsdebugger", "qwindowgeometry",
                             "qwindowicon",   "qwindowtitle",
                             "session",       "style",
                             "stylesheet",    "display",
                             "geometry",      "name",
                             "title",         "visual",
                             "ncols",         "im",
                             "inputstyle",    "fn",
                             "font",          "bg",
                             "background",    "fg",
                             "foreground",    "btn",
                             "button"}) {
        QTest::addRow("-%s VALUE", name)
            << QStringList{u'-' + QString::fromLatin1(name), u"2"_s} << true;
    }
    for (const char *name : {"reverse", "widgetcount", "nograb", "dograb"})
        QTest::addRow("-%s", name) << QStringList{u'-' + QString::fromLatin1(name)} << false;
    QTest::newRow("--style VALUE") << QStringList{u"--style"_s, u"2"_s} << true;
    QTest::newRow("--reverse") << QStringList{u"--reverse"_s} << false;
}

// An option of Qt's windows before a command is left to Qt, its value with it: "-style 2
// --list" lists the whole roster, "-reverse --list 2" group 2; "--style=2 --list 2" too.
void TestCommandLine::qtWindowOptionsBeforeACommand()
{
    QFETCH(QStringList, options);
    QFETCH(bool, takesValue);
    const CliResult all = m_fixture->run({u"--list"_s});
    const CliResult group = m_fixture->run({u"--list"_s, u"2"_s});
    QCOMPARE(group.exitCode, 0);
    QVERIFY(group.outLines().size() < all.outLines().size());

    const CliResult result = m_fixture->run(
        options + (takesValue ? QStringList{u"--list"_s} : QStringList{u"--list"_s, u"2"_s}));
    QCOMPARE(result.err, QString());
    QCOMPARE(result.out, takesValue ? all.out : group.out);
    QCOMPARE(result.exitCode, 0);
    if (takesValue) {
        const CliResult joined =
            m_fixture->run({options.first() + u"=2"_s, u"--list"_s, u"2"_s}); // its value after '='
        QCOMPARE(joined.out, group.out);
    }
}

void TestCommandLine::qtWindowOptionsOpenTheWindow_data()
{
    QTest::addColumn<QStringList>("options");

    QTest::newRow("a value, a value after '=', a flag")
        << QStringList{u"-platform"_s, u"offscreen"_s, u"--style=fusion"_s, u"-reverse"_s};
    // Qt Core takes this one and its value out of the arguments itself, so only the choice of
    // the window or a command sees whether it takes a value; its value is the last argument.
    QTest::newRow("-qmljsdebugger VALUE, last")
        << QStringList{u"-platform"_s, u"offscreen"_s, u"-qmljsdebugger"_s, u"2"_s};
}

// Options of Qt's own are no command: with nothing else the window opens and reads them (here
// the platform, given only as an option), as before there was a command line.
void TestCommandLine::qtWindowOptionsOpenTheWindow()
{
    QFETCH(QStringList, options);
    m_fixture->writeIni(sampleIni() + "[Config]\nOptLogo=0\n"); // no splash
    QProcess window;
    CliFixture::prepare(window, m_fixture->environment());
    window.start(CliFixture::program(), options);
    QVERIFY(window.waitForStarted());
    // Up once its start has written the defaults, which only the window does.
    QTRY_VERIFY_WITH_TIMEOUT(
        QSettings(m_fixture->iniPath(), QSettings::IniFormat).contains(u"Config/OptTime(5)"_s),
        15000);
    QCOMPARE(window.state(), QProcess::Running);
    window.terminate();
    if (!window.waitForFinished(5000)) {
        window.kill();
        window.waitForFinished(5000);
    }
    m_fixture->keepFolder();
}

// The tests run under a QCoreApplication, so they need no display themselves. The .moc file is
// included because the class with Q_OBJECT is defined in this .cpp file.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
