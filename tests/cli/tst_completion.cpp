// The bash completion (resources/completion/kiroda) in real bash over the built program: what it
// offers after each option, driven through COMP_WORDS after sourcing it with bash-completion;
// and typed into an interactive bash on a terminal of its own (a pty), a name begun in any
// quoting and case, completed with Tab and run with Enter, wakes its computer (a dry run says
// which) for every kind of name the roster can hold: blanks, quotes, ';', '$', a backslash,
// Japanese, a ':'.
#include "CliRun.h"
#include "support/PrivateNetwork.h"

#include <QtTest>

#include <csignal>
#include <grp.h>

#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {
const QString SourceCompletion =
    QStringLiteral(KIRODA_TEST_DATA_DIR "/../../resources/completion/kiroda");
// The completion as the shells source it: run as the unprivileged user when the test is root,
// they may not pass through the folders above the tree, so they are given a copy of it.
QString Completion;

QString reachableCompletion()
{
    if (::geteuid() != 0)
        return SourceCompletion;
    static QTemporaryDir folder(ReachableCopy::temporaryFolder() + u"/kiroda-completion-XXXXXX"_s);
    const QString copy = folder.filePath(u"kiroda"_s);
    if (!folder.isValid() || !(QFileInfo::exists(copy) || QFile::copy(SourceCompletion, copy)) ||
        ::chmod(QFile::encodeName(folder.path()).constData(), 0755) != 0 ||
        ::chmod(QFile::encodeName(copy).constData(), 0644) != 0)
        return QString();
    return copy;
}
const QString BashCompletion = u"/usr/share/bash-completion/bash_completion"_s;

// Group 1 "Main office": the names a roster may hold; every one has an address.
QByteArray rosterIni()
{
    const QStringList names{u"Build server"_s, u"Dev box"_s,    u"O'Brien's PC"_s, u"a;b"_s,
                            u"Say \"hi\""_s,   u"日本語 PC"_s,  u"$HOME x"_s,      u"C:\\temp"_s,
                            u"Lab:1 west"_s,   u"back`tick`"_s, u"it's'"_s};
    QByteArray ini = "[Computer_Name]\nOptGroupName(0)= Main office \n";
    QByteArray macs = "[MAC_Address]\n";
    for (int i = 0; i < names.size(); ++i) {
        ini += "OptCompName(" + QByteArray::number(i) + ")=" + names[i].toUtf8() + "\n";
        for (int j = 0; j < 6; ++j)
            macs += "OptMAC_Add(" + QByteArray::number(j) + "," + QByteArray::number(i) +
                    ")=" + QByteArray::number(j == 5 ? i + 1 : 0) + "\n";
    }
    return ini + macs;
}

// An interactive bash on a pty of its own, as the unprivileged user when the test is root: it
// reads the keys, and everything it and its commands print comes back.
QString typedIntoBash(const CliFixture &fixture, const QByteArray &keys)
{
    const QString bin = fixture.runtimeFolder() + u"/bin"_s;
    QDir().mkpath(bin);
    QFile::link(CliFixture::program(), bin + u"/kiroda"_s);
    if (::geteuid() == 0)
        ::chown(QFile::encodeName(bin).constData(), CliFixture::Nobody, CliFixture::Nobody);
    QProcessEnvironment env = fixture.environment();
    env.insert(u"PATH"_s, bin + u":/usr/bin:/bin"_s);
    env.insert(u"TERM"_s, u"dumb"_s);
    env.insert(u"INPUTRC"_s, u"/dev/null"_s);
    std::vector<QByteArray> envBytes;
    for (const QString &entry : env.toStringList())
        envBytes.push_back(entry.toUtf8());
    std::vector<char *> envp;
    for (QByteArray &e : envBytes)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    int master = -1;
    const pid_t pid = ::forkpty(&master, nullptr, nullptr, nullptr);
    if (pid < 0)
        return u"forkpty failed"_s;
    if (pid == 0) {
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(CliFixture::Nobody) != 0 ||
             ::setuid(CliFixture::Nobody) != 0))
            ::_exit(126);
        if (::chdir("/") != 0)
            ::_exit(126);
        const char *argv[] = {"bash", "--norc", "--noprofile", "-i", nullptr};
        ::execve("/bin/bash", const_cast<char **>(argv), envp.data());
        ::_exit(127);
    }
    const QByteArray setUp = "source '" + QFile::encodeName(BashCompletion) + "'; source '" +
                             QFile::encodeName(Completion) + "'; PS1='$ '\n";
    const QByteArray all = setUp + keys + "\necho \"status=$?\"\nexit\n";
    if (::write(master, all.constData(), size_t(all.size())) != all.size())
        return u"the keys were not all written"_s;
    QByteArray out;
    QElapsedTimer timer;
    timer.start();
    while (!timer.hasExpired(20000)) {
        pollfd p{master, POLLIN, 0};
        const int ready = ::poll(&p, 1, 200);
        if (ready < 0)
            break;
        if (ready == 0)
            continue;
        char buffer[4096];
        const ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n <= 0)
            break; // EIO: the shell has ended
        out.append(buffer, n);
    }
    ::kill(pid, SIGKILL); // a shell still waiting (an open quote) after 20 s
    ::close(master);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return QString::fromUtf8(out).remove(u'\r');
}
} // namespace

class TestCompletion : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void offers_data();
    void offers();
    void completedNameWakes_data();
    void completedNameWakes();
};

void TestCompletion::initTestCase()
{
    if (!QFileInfo::exists(BashCompletion))
        QSKIP("bash-completion is not installed (scripts/install-deps.sh installs it)");
    Completion = reachableCompletion();
    QVERIFY2(!Completion.isEmpty(), "cannot give the unprivileged user a copy of the completion");
    PrivateNetwork::enterWithLoopbackOnly(); // a dry run sends nothing, but lists the networks
}

void TestCompletion::offers_data()
{
    QTest::addColumn<QStringList>("words"); // after the program's name; the last is completed
    QTest::addColumn<QStringList>("offered");

    QTest::newRow("an option") << QStringList{u"--w"_s} << QStringList{u"--wake"_s, u"--wait"_s};
    QTest::newRow("--status") << QStringList{u"--st"_s} << QStringList{u"--status"_s};
    QTest::newRow("the options of --list")
        << QStringList{u"--list"_s, u"-"_s} << QStringList{u"--header"_s, u"--all"_s};
    QTest::newRow("groups for --list: numbers and names, every group")
        << QStringList{u"-l"_s, QString()}
        << QStringList{
               u"1"_s, u"2"_s, u"3"_s, u"Main\\ office"_s, u"Workgroup\\ 2"_s, u"Workgroup\\ 3"_s};
    QTest::newRow("computers for --wake, quoted, never expanded")
        << QStringList{u"--wake"_s, u"$"_s} << QStringList{u"\\$HOME\\ x"_s};
    QTest::newRow("any case") << QStringList{u"--wake"_s, u"bU"_s}
                              << QStringList{u"Build\\ server"_s};
    QTest::newRow("inside single quotes")
        << QStringList{u"--wake"_s, u"'o"_s} << QStringList{u"O'\\''Brien'\\''s PC"_s};
    QTest::newRow("inside double quotes, a name that ends in one")
        << QStringList{u"--wake"_s, u"\"say"_s} << QStringList{u"Say \\\"hi\\\"\""_s};
    QTest::newRow("a word with a ':': what follows it")
        << QStringList{u"--wake"_s, u"lab:"_s} << QStringList{u"1\\ west"_s};
    QTest::newRow("the options of --wake")
        << QStringList{u"--wake"_s, u"--"_s}
        << QStringList{
               u"--ticked"_s, u"--quiet"_s,  u"--dry-run"_s,  u"--wait"_s,           u"--to"_s,
               u"--port"_s,   u"--repeat"_s, u"--password"_s, u"--password-stdin"_s, u"--via"_s};
    QTest::newRow("the usual ports after --port")
        << QStringList{u"--wake"_s, u"--port"_s, QString()}
        << QStringList{u"9"_s, u"7"_s, u"9001"_s};
    QTest::newRow("the repeats after --repeat=")
        << QStringList{u"-w"_s, u"--repeat="_s}
        << QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s};
    QTest::newRow("no name for --to's value")
        << QStringList{u"--wake"_s, u"--to"_s, u"Bu"_s} << QStringList{};
    QTest::newRow("no name for --password's value")
        << QStringList{u"--wake"_s, u"--password"_s, QString()} << QStringList{};
    QTest::newRow("a host, not a computer's name, for --via")
        << QStringList{u"--wake"_s, u"--via"_s, u"Build"_s} << QStringList{};
    QTest::newRow("a computer after --to and its value")
        << QStringList{u"--wake"_s, u"--to"_s, u"10.2.0.15/24"_s, u"bu"_s}
        << QStringList{u"Build\\ server"_s};
    QTest::newRow("after --, a name like an option")
        << QStringList{u"--wake"_s, u"--"_s, u"-"_s} << QStringList{};
    QTest::newRow("computers and groups for --status")
        << QStringList{u"--status"_s, u"d"_s} << QStringList{u"Dev\\ box"_s};
    QTest::newRow("a group name for --wake")
        << QStringList{u"--ticked"_s, u"-w"_s, u"ma"_s} << QStringList{u"Main\\ office"_s};
}

void TestCompletion::offers()
{
    QFETCH(QStringList, words);
    QFETCH(QStringList, offered);
    CliFixture fixture;
    fixture.writeIni(rosterIni());
    const auto before = fixture.folderContents();

    const QString line = (QStringList{u"kiroda"_s} + words).join(u' ');
    QStringList quoted{CliFixture::program()};
    for (const QString &word : words)
        quoted.append(u"'"_s + QString(word).replace(u"'"_s, u"'\\''"_s) + u"'"_s);
    const QString script =
        u"source '%1'; source '%2'; COMP_WORDS=(%3); COMP_CWORD=%4; "
        u"COMP_LINE=%5; COMP_POINT=${#COMP_LINE}; _kiroda kiroda; "
        u"printf '%s\\n' \"${COMPREPLY[@]}\""_s.arg(
            BashCompletion, Completion, quoted.join(u' '), QString::number(words.size()),
            u"'"_s + QString(line).replace(u"'"_s, u"'\\''"_s) + u"'"_s);
    QProcess bash;
    CliFixture::prepare(bash, fixture.environment());
    bash.start(u"/bin/bash"_s, {u"--norc"_s, u"-c"_s, script});
    QVERIFY(bash.waitForFinished(20000));
    QCOMPARE(QString::fromUtf8(bash.readAllStandardError()), QString());
    QCOMPARE(QString::fromUtf8(bash.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts),
             offered);
    QCOMPARE(fixture.folderContents(), before);
}

void TestCompletion::completedNameWakes_data()
{
    QTest::addColumn<QByteArray>("typed"); // after "kiroda --wake --dry-run ", then Tab
    QTest::addColumn<QString>("name");     // the computer the dry run names

    QTest::newRow("unquoted, another case") << QByteArray("bu") << u"Build server"_s;
    QTest::newRow("after an escaped blank") << QByteArray("Build\\ s") << u"Build server"_s;
    QTest::newRow("in double quotes, after a blank")
        << QByteArray("\"Build s") << u"Build server"_s;
    QTest::newRow("in single quotes") << QByteArray("'dev") << u"Dev box"_s;
    QTest::newRow("a name with quotes") << QByteArray("o") << u"O'Brien's PC"_s;
    QTest::newRow("a name that ends in a quote, in single quotes")
        << QByteArray("'it") << u"it's'"_s;
    QTest::newRow("a name with quotes, in single quotes") << QByteArray("'O") << u"O'Brien's PC"_s;
    QTest::newRow("a name with ';'") << QByteArray("a") << u"a;b"_s;
    QTest::newRow("a name with double quotes, in double quotes")
        << QByteArray("\"say") << u"Say \"hi\""_s;
    QTest::newRow("Japanese") << QByteArray("日本") << u"日本語 PC"_s;
    QTest::newRow("a name with '$', never expanded") << QByteArray("$") << u"$HOME x"_s;
    QTest::newRow("a name with '$', in double quotes") << QByteArray("\"$H") << u"$HOME x"_s;
    QTest::newRow("a name with a backslash, as --list writes it")
        << QByteArray("c:") << u"C:\\\\temp"_s;
    QTest::newRow("a name with ':' and a blank") << QByteArray("lab:1") << u"Lab:1 west"_s;
    QTest::newRow("a name with backquotes, in double quotes")
        << QByteArray("\"back") << u"back`tick`"_s;
}

// What was typed and completed is what the shell passes: the dry run names the computer.
void TestCompletion::completedNameWakes()
{
    QFETCH(QByteArray, typed);
    QFETCH(QString, name);
    CliFixture fixture;
    fixture.writeIni(rosterIni());
    const auto before = fixture.folderContents();

    const QString out = typedIntoBash(fixture, "kiroda --wake --dry-run " + typed + "\t");
    QVERIFY2(out.contains(u"\nwould-send\t"_s + name + u'\t'), qPrintable(out));
    QVERIFY2(out.contains(u"status=0"_s), qPrintable(out));
    QCOMPARE(fixture.folderContents(), before);
}

QTEST_GUILESS_MAIN(TestCompletion)
#include "tst_completion.moc"
