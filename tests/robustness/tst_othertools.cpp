// The settings file beside the tools people use on INI files. Python's configparser rewrites it
// and crudini sets keys in it (both put blanks around the '='): the command line and a start read
// the same values as before, and a save leaves them so. Writers that lock the file itself, as
// crudini and lockf() do, write keys of their own in a loop, in place or through a copy renamed
// over the file, while the store saves every 50 ms: neither side loses a key. The writer of the
// test's own is this program started again as a child; crudini runs where it is installed.
#include "roster/HostRoster.h"
#include "settings/SettingsTable.h"
#include "support/TempStore.h"
#include "support/TestContext.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr char WriterVariable[] = "KIRODA_LOCKING_WRITER";
constexpr int WriterKeys = 300;
constexpr int SlowWriterKeys = 30;
constexpr int SlowWriterPauseMs = 120;
const QString Program = QStringLiteral(KIRODA_RUNTIME_DIR "/kiroda");

// Every key of the table as the store reads it.
QStringList tableValues(const SettingsStore &store)
{
    QStringList values;
    for (const auto &[section, key] : Table_Keys())
        values << section + u'/' + key + u'=' + store.Get(section, key);
    return values;
}

// kiroda --list --all on the store in home.
QString listed(const QString &home)
{
    QProcess list;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"XDG_CONFIG_HOME"_s, home);
    env.insert(u"LANG"_s, u"C.UTF-8"_s);
    list.setProcessEnvironment(env);
    list.start(Program, {u"--list"_s, u"--all"_s});
    if (!list.waitForFinished(20000) || list.exitCode() != 0)
        return u"exit %1: "_s.arg(list.exitCode()) + QString::fromUtf8(list.readAllStandardError());
    return QString::fromUtf8(list.readAllStandardOutput());
}

bool runTool(const QString &program, const QStringList &arguments, QString &output)
{
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(program, arguments);
    const bool ok = tool.waitForFinished(30000) && tool.exitStatus() == QProcess::NormalExit &&
                    tool.exitCode() == 0;
    output = QString::fromUtf8(tool.readAll());
    return ok;
}

const char RewriteWithConfigparser[] = R"(import configparser, sys
parser = configparser.RawConfigParser()
parser.optionxform = str
parser.read(sys.argv[1], encoding='utf-8')
with open(sys.argv[1], 'w', encoding='utf-8') as out:
    parser.write(out)
)";

// The test's own writer: keys Writer/k0... each in one locked write, as crudini makes it.
// inPlace: lock, read, truncate and rewrite by its name (crudini --inplace); otherwise lock, open
// again and compare (the file may have been renamed while waiting), read, write a copy and rename
// it over. pauseMs: the time between its read and its write, where a slow machine may keep it
// (longer than the time between two saves, so that saves come in between), and half of it
// between its open and its lock, where it would wait for a save's lock.
int lockingWriter(const QByteArray &path, bool inPlace, int pauseMs)
{
    for (int n = 0; n < (pauseMs > 0 ? SlowWriterKeys : WriterKeys); ++n) {
        int fd = -1;
        int again = -1; // kept open: a process's record lock goes with any descriptor closed
        for (;;) {
            fd = ::open(path.constData(), O_RDWR | O_CLOEXEC);
            if (pauseMs > 0)
                ::usleep(useconds_t(pauseMs) * 500); // a save may replace the file meanwhile
            if (fd < 0 || ::lockf(fd, F_LOCK, 0) != 0)
                return 2;
            if (inPlace)
                break;
            again = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
            struct stat a = {}, b = {};
            if (again >= 0 && ::fstat(fd, &a) == 0 && ::fstat(again, &b) == 0 &&
                a.st_ino == b.st_ino && a.st_dev == b.st_dev)
                break;
            if (again >= 0)
                ::close(again);
            ::close(fd);
        }
        QByteArray bytes;
        char buffer[65536];
        for (ssize_t got; (got = ::pread(fd, buffer, sizeof buffer, bytes.size())) > 0;)
            bytes.append(buffer, got);
        if (!bytes.contains("[Writer]\n"))
            bytes += "[Writer]\n";
        const qsizetype at = bytes.indexOf("[Writer]\n") + 9;
        bytes.insert(at, "k" + QByteArray::number(n) + " = " + QByteArray::number(n) + "\n");
        if (pauseMs > 0)
            ::usleep(useconds_t(pauseMs) * 1000);
        if (inPlace) {
            // As crudini --inplace rewrites it: by its name, under the lock of what it read.
            const int out = ::open(path.constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
            if (out < 0 || ::write(out, bytes.constData(), size_t(bytes.size())) != bytes.size() ||
                ::fsync(out) != 0 || ::close(out) != 0)
                return 3;
        } else {
            const QByteArray copy = path + ".writer.tmp";
            const int out =
                ::open(copy.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            if (out < 0 || ::write(out, bytes.constData(), size_t(bytes.size())) != bytes.size() ||
                ::fsync(out) != 0 || ::close(out) != 0 || ::rename(copy.constData(), path) != 0)
                return 4;
        }
        if (again >= 0)
            ::close(again);
        ::close(fd);    // lets go of the lock
        ::usleep(2000); // a writer of its own pace, beside the saves
    }
    return 0;
}
} // namespace

class TestOtherTools : public QObject
{
    Q_OBJECT
private slots:
    void configparserAndCrudiniRewrites();
    void lockingWritersBesideSaves_data();
    void lockingWritersBesideSaves();
};

void TestOtherTools::configparserAndCrudiniRewrites()
{
    const QString python = QStandardPaths::findExecutable(u"python3"_s);
    if (python.isEmpty())
        QSKIP("python3 (configparser) is not installed");
    TestContext t;
    t.temp.store().Save(Section::Config, u"OptLogo"_s, u"0"_s);
    t.readSettings();
    for (int i = 0; i < 27; ++i) { // a roster of 27 computers
        t.roster.SetCheck(i, i % 2);
        t.roster.SetName(i, i == 3 ? u"経理部 PC;D,E"_s : u"PC-%1"_s.arg(i + 1));
        for (int j = 0; j < OctetCount; ++j)
            t.roster.SetOctet(
                i, j, u"%1"_s.arg(int((i * 7 + j * 3) % 256), 2, 16, QChar(u'0')).toUpper());
    }
    t.roster.SetOctet(0, 0, u"02"_s);
    QVERIFY(t.roster.Save_Roster(t.temp.store()));
    const QStringList before = tableValues(t.temp.reopen());
    const QString listedBefore = listed(t.temp.dirPath());
    QVERIFY2(listedBefore.contains(u"\tPC-1\t02-"_s), qPrintable(listedBefore));

    QString output;
    QVERIFY2(runTool(python, {u"-c"_s, QString::fromLatin1(RewriteWithConfigparser), t.temp.path()},
                     output),
             qPrintable(output));
    const QByteArray rewritten = t.temp.readRaw();
    QVERIFY(rewritten.contains("\nOptLogo = 0\n"));
    QVERIFY(rewritten.contains("\nOptMAC_Add(0,0) = 02\n"));
    QCOMPARE(tableValues(t.temp.reopen()), before);
    QCOMPARE(listed(t.temp.dirPath()), listedBefore);

    // A start on it shows the same roster, and its save leaves every line as configparser wrote
    // it.
    TestContext second;
    second.temp.writeRaw(rewritten);
    second.readSettings();
    for (int i = 0; i < SlotCount; ++i) {
        QCOMPARE(second.roster.Slot(i).name, t.roster.Slot(i).name);
        QCOMPARE(second.roster.Slot(i).octets, t.roster.Slot(i).octets);
        QCOMPARE(second.roster.Slot(i).check, t.roster.Slot(i).check);
    }
    QCOMPARE(second.settings.OptLogo, u"0"_s);
    QVERIFY(second.roster.Save_Roster(second.temp.store()));
    QCOMPARE(second.temp.readRaw(), rewritten);

    const QString crudini = QStandardPaths::findExecutable(u"crudini"_s);
    if (crudini.isEmpty())
        QSKIP("crudini is not installed (scripts/install-deps.sh installs it)");
    QVERIFY2(runTool(crudini,
                     {u"--set"_s, t.temp.path(), Section::Computer_Name, u"OptCompName(27)"_s,
                      u"PC 28"_s},
                     output),
             qPrintable(output));
    QVERIFY2(runTool(crudini,
                     {u"--inplace"_s, u"--set"_s, t.temp.path(), Section::MAC_Address,
                      u"OptMAC_Add(0,27)"_s, u"0A"_s},
                     output),
             qPrintable(output));
    SettingsStore &afterCrudini = t.temp.reopen();
    QCOMPARE(afterCrudini.Get(Section::Computer_Name, u"OptCompName(27)"_s), u"PC 28"_s);
    QCOMPARE(afterCrudini.Get(Section::MAC_Address, u"OptMAC_Add(0,27)"_s), u"0A"_s);
    QVERIFY(listed(t.temp.dirPath()).contains(u"\t28\t0\tPC 28\t0A"_s));
}

void TestOtherTools::lockingWritersBesideSaves_data()
{
    QTest::addColumn<QString>("writer");
    QTest::newRow("lockf, truncated and rewritten in place") << u"in place"_s;
    QTest::newRow("lockf, a copy renamed over the file") << u"renamed"_s;
    // It holds the lock of a file that a save has replaced meanwhile, and writes by the name.
    QTest::newRow("lockf, in place, slower than the saves") << u"slowly in place"_s;
    QTest::newRow("crudini --inplace") << u"crudini --inplace"_s;
    QTest::newRow("crudini") << u"crudini"_s;
}

void TestOtherTools::lockingWritersBesideSaves()
{
    QFETCH(QString, writer);
    const bool crudini = writer.startsWith(u"crudini");
    const QString crudiniProgram = QStandardPaths::findExecutable(u"crudini"_s);
    if (crudini && crudiniProgram.isEmpty())
        QSKIP("crudini is not installed (scripts/install-deps.sh installs it)");
    const int keys = writer.startsWith(u"slowly") ? SlowWriterKeys : WriterKeys;
    TempStore temp;
    SettingsStore &store = temp.store();
    QVERIFY(store.Save(Section::Config, u"OptLogo"_s, u"0"_s));
    QStringList failures;
    store.setWriteFailureHandler([&](WriteFailure failure, SaveOrigin) {
        failures << (failure == WriteFailure::Busy ? u"busy"_s : u"unwritable"_s);
    });

    QProcess other;
    other.setProcessChannelMode(QProcess::ForwardedChannels);
    if (crudini) {
        const QString loop = u"for n in $(seq 0 %1); do \"$0\" %2 --set \"$1\" Writer k$n $n || "
                             u"exit 1; done"_s.arg(keys - 1)
                                 .arg(writer == u"crudini --inplace" ? u"--inplace"_s : QString());
        other.start(u"sh"_s, {u"-c"_s, loop, crudiniProgram, temp.path()});
    } else {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(WriterVariable), writer + u'\n' + temp.path());
        other.setProcessEnvironment(env);
        other.start(QCoreApplication::applicationFilePath(), {});
    }
    QVERIFY(other.waitForStarted());
    int saves = 0;
    QElapsedTimer clock;
    clock.start();
    while (other.state() != QProcess::NotRunning && clock.elapsed() < 120000) {
        QVERIFY2(store.Save(u"Mine"_s, u"k%1"_s.arg(saves), QString::number(saves)),
                 qPrintable(failures.join(u' ')));
        ++saves;
        other.waitForFinished(50);
    }
    QCOMPARE(other.exitStatus(), QProcess::NormalExit);
    QCOMPARE(other.exitCode(), 0);
    QVERIFY2(saves > 5, qPrintable(QString::number(saves)));

    SettingsStore after(temp.path());
    QStringList lost;
    for (int n = 0; n < keys; ++n) {
        if (after.Get(u"Writer"_s, u"k%1"_s.arg(n)) != QString::number(n))
            lost << u"Writer/k%1"_s.arg(n);
    }
    for (int n = 0; n < saves; ++n) {
        if (after.Get(u"Mine"_s, u"k%1"_s.arg(n)) != QString::number(n))
            lost << u"Mine/k%1"_s.arg(n);
    }
    QVERIFY2(lost.isEmpty(), qPrintable(u"%1 saves; lost: "_s.arg(saves) + lost.join(u' ')));
    QCOMPARE(after.Get(Section::Config, u"OptLogo"_s), u"0"_s);
}

int main(int argc, char **argv)
{
    if (const char *writer = std::getenv(WriterVariable)) {
        const QList<QByteArray> parts = QByteArray(writer).split('\n');
        const bool slowly = parts.value(0) == "slowly in place";
        return lockingWriter(parts.value(1), slowly || parts.value(0) == "in place",
                             slowly ? SlowWriterPauseMs : 0);
    }
    QCoreApplication app(argc, argv);
    TestOtherTools test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_othertools.moc"
