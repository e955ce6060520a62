// The settings file under hostile conditions, against the real start-up reading and save command:
// a full filesystem, a read-only file, a read-only folder, an unreadable file, a file that cannot
// be kept aside and then cannot be written, names in Shift-JIS, a UTF-8 byte-order mark, the
// write lock held by another writer and an older version's lock file. For each: the boxes the
// start, each of two save commands and the close show; the file's bytes before and after the saves;
// the copy kept aside.
//
// Each row runs in a child process, this same test program started for that row. The suite runs
// as root, and root ignores file modes: where a mode must hold, the child drops to the ordinary
// user nobody before anything else. The full filesystem is a small tmpfs that the child mounts
// in a mount namespace of its own; where that is not permitted the row is skipped.
#include "main_window/KIRODA.h"
#include "ProgramStart.h"
#include "settings/SettingsTable.h"
#include "support/OpenWindows.h"
#include "support/TestContext.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The child's exit code when it could not be set up (no namespace, no user to drop to).
constexpr int SetupFailed = 77;
constexpr uid_t Nobody = 65534;
// Set for the child: the folder of its row; that it drops to nobody; that it mounts the tmpfs.
constexpr char RowFolderVariable[] = "KIRODA_STORE_ROW";
constexpr char DropVariable[] = "KIRODA_STORE_AS_NOBODY";
constexpr char TmpfsVariable[] = "KIRODA_STORE_TMPFS";

enum class Condition
{
    None,
    FullFilesystem,
    ReadOnlyFile,
    ReadOnlyFolder,
    UnreadableFile,
    UnwritableAfterStart,
    LockHeldElsewhere,
    OldLockFile,
};

bool needsNobody(Condition c)
{
    return c == Condition::ReadOnlyFile || c == Condition::ReadOnlyFolder ||
           c == Condition::UnreadableFile || c == Condition::UnwritableAfterStart;
}

QString storeFolder(const QString &rowFolder)
{
    return rowFolder + QStringLiteral("/KIRODA");
}

QString storePath(const QString &rowFolder)
{
    return storeFolder(rowFolder) + QStringLiteral("/KIRODA.ini");
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size() && file.flush();
}

const QByteArray NameUtf8 = "\xe7\xb7\x8f\xe5\x8b\x99\xe9\x83\xa8"; // 総務部
const QByteArray NameShiftJis = "\x91\x8d\x96\xb1\x95\x94";         // 総務部 in Shift-JIS

// A store as a start leaves it: every key, no splash, slot 0 named 総務部 with an address.
QByteArray completeStore()
{
    TestContext t;
    SettingsStore &store = t.temp.store();
    store.Save(Section::Config, QStringLiteral("OptLogo"), QStringLiteral("0"));
    store.Save(Section::Computer_Name, Key::Of(&LoadedSettings::OptCompName, 0),
               QString::fromUtf8(NameUtf8));
    for (int j = 0; j < OctetCount; ++j)
        store.Save(Section::MAC_Address, Key::Of(&LoadedSettings::OptMAC_Add, j, 0),
                   QStringLiteral("0A"));
    t.readSettings();
    return t.temp.readRaw();
}

// What a box was, for the table; the texts are compared in full, with the file's path.
QString boxName(const BoxRequest &box, const QString &path)
{
    const QString file = QDir::toNativeSeparators(path);
    if (box.title == u"保存確認") {
        if (box.text ==
            QStringLiteral("設定を保存できませんでした。　\n「%1」に書き込めません。　").arg(file))
            return QStringLiteral("unwritable");
        if (box.text ==
            QStringLiteral("設定を保存できませんでした。　\n「%1」は他のプログラムが使用中です。　")
                .arg(file))
            return QStringLiteral("busy");
        if (box.text == QStringLiteral("登録情報が変更されています。　\n保存しますか？　"))
            return QStringLiteral("roster question");
    }
    if (box.title == u"設定確認") {
        if (box.text ==
            QStringLiteral("設定ファイルを読み込めませんでした。　\n「%1」を読み込めません。"
                           "　\n既定の設定で起動します。設定は保存されません。　")
                .arg(file))
            return QStringLiteral("unreadable");
        const QString keptAside = QStringLiteral(
            "設定ファイルを読み込めませんでした。　\n元のファイルは「%1.unreadable-");
        if (box.text.startsWith(keptAside.arg(file)) && box.text.endsWith(u"」に保存しました。　"))
            return QStringLiteral("kept aside");
    }
    return box.title + QStringLiteral(": ") + box.text;
}

QStringList boxNames(const ScriptedMessageBoxes &boxes, const QString &path)
{
    QStringList names;
    for (const ScriptedMessageBoxes::Shown &shown : boxes.shown())
        names << boxName(shown.request, path);
    return names;
}

// In the child, before the QApplication and its threads: a mount namespace of its own (a
// process with threads cannot make one) with a 64 KiB tmpfs on the store's folder.
bool mountSmallTmpfs(const char *folder)
{
    if (::unshare(CLONE_NEWNS) != 0) {
        std::perror("unshare(CLONE_NEWNS)");
        return false;
    }
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", folder, "tmpfs", 0, "size=64k,mode=0755") != 0) {
        std::perror("mount tmpfs");
        return false;
    }
    return true;
}

bool becomeNobody()
{
    if (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0) {
        std::perror("dropping to nobody");
        return false;
    }
    // A changed user makes the process undumpable; LeakSanitizer must still be able to trace it.
    ::prctl(PR_SET_DUMPABLE, 1);
    return true;
}
} // namespace

class TestStoreConditions : public QObject
{
    Q_OBJECT
private slots:
    void storeConditions_data();
    void storeConditions();
    void cleanup();

private:
    void runInChild();
    void runRow(const QString &rowFolder);
};

void TestStoreConditions::storeConditions_data()
{
    QTest::addColumn<int>("condition");
    QTest::addColumn<QByteArray>("initial");  // the file before the start
    QTest::addColumn<QString>("nameAtStart"); // OptCompName(0) in the window after the start
    QTest::addColumn<QStringList>("atStart");
    QTest::addColumn<QStringList>("atSave");  // at each of two save commands
    QTest::addColumn<bool>("saved");          // the saves changed the file
    QTest::addColumn<bool>("keptAside");      // a copy of the initial file lies beside it
    QTest::addColumn<QStringList>("atClose"); // the close box, answered いいえ if asked

    const QByteArray complete = completeStore();
    const QString name = QString::fromUtf8(NameUtf8);
    const QStringList none;
    const QStringList unwritable{QStringLiteral("unwritable")};
    const QStringList keptAside{QStringLiteral("kept aside")};
    const QString question = QStringLiteral("roster question");
    // The start writes nothing to a complete store; the saves are the user's commands (told
    // every time), the position at the close the program's own (told once in the run).
    QTest::newRow("full filesystem")
        << int(Condition::FullFilesystem) << complete << name << none << unwritable << false
        << false << QStringList{question, QStringLiteral("unwritable")};
    QTest::newRow("read-only file")
        << int(Condition::ReadOnlyFile) << complete << name << none << unwritable << false << false
        << QStringList{question, QStringLiteral("unwritable")};
    QTest::newRow("read-only folder")
        << int(Condition::ReadOnlyFolder) << complete << name << none << unwritable << false
        << false << QStringList{question, QStringLiteral("unwritable")};
    // The start says that the file is not written this run: no more about the program's writes.
    QTest::newRow("unreadable file: defaults, never written")
        << int(Condition::UnreadableFile) << complete << QString()
        << QStringList{QStringLiteral("unreadable")} << unwritable << false << false
        << QStringList{question};
    QTest::newRow("not UTF-8, then unwritable")
        << int(Condition::UnwritableAfterStart)
        << complete + "[Computer_Name]\nOptCompName(1)=" + NameShiftJis + "\n"
        << name << keptAside << unwritable << false << true
        << QStringList{question, QStringLiteral("unwritable")};
    QByteArray shiftJis = complete;
    shiftJis.replace(NameUtf8, NameShiftJis);
    QTest::newRow("Shift-JIS names: kept aside, read as replacement characters")
        << int(Condition::None) << shiftJis << QString::fromUtf8(NameShiftJis) << keptAside << none
        << true << true << none;
    QTest::newRow("UTF-8 byte-order mark: read as it is")
        << int(Condition::None) << QByteArray("\xef\xbb\xbf") + complete << name << none << none
        << true << false << none;
    QTest::newRow("lock held by another writer: busy")
        << int(Condition::LockHeldElsewhere) << complete << name << none
        << QStringList{QStringLiteral("busy")} << false << false
        << QStringList{question, QStringLiteral("busy")};
    // The lock file of the QSettings-based versions refused every save for 30 s.
    QTest::newRow("an older version's lock file, another computer's: saved")
        << int(Condition::OldLockFile) << complete << name << none << none << true << false << none;
}

void TestStoreConditions::storeConditions()
{
    const QString rowFolder = qEnvironmentVariable(RowFolderVariable);
    if (rowFolder.isEmpty())
        runInChild();
    else
        runRow(rowFolder);
}

// The parent: a folder for the row, and the child that runs it.
void TestStoreConditions::runInChild()
{
    QFETCH(int, condition);
    const auto c = Condition(condition);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(QDir().mkpath(storeFolder(folder.path())));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(RowFolderVariable), folder.path());
    env.insert(QStringLiteral("HOME"), folder.path());
    env.insert(QStringLiteral("XDG_CACHE_HOME"), folder.path() + QStringLiteral("/cache"));
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    if (c == Condition::FullFilesystem) {
        if (::geteuid() != 0)
            QSKIP("a tmpfs in a mount namespace of the test's own needs root");
        env.insert(QString::fromLatin1(TmpfsVariable), storeFolder(folder.path()));
    }
    if (needsNobody(c) && ::geteuid() == 0) {
        // The row's folder becomes nobody's, so that it can make and change its files there.
        for (const QString &path : {folder.path(), storeFolder(folder.path())})
            QVERIFY(::chown(QFile::encodeName(path).constData(), Nobody, Nobody) == 0);
        env.insert(QString::fromLatin1(DropVariable), QStringLiteral("1"));
    }

    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("storeConditions:") + QString::fromUtf8(QTest::currentDataTag())});
    QVERIFY(child.waitForStarted());
    QVERIFY(child.waitForFinished(120000));
    const QString output = QString::fromUtf8(child.readAll());
    if (child.exitCode() == SetupFailed)
        QSKIP(qPrintable(QStringLiteral("the child could not be set up: ") + output.trimmed()));
    for (const QString &line : output.split(QLatin1Char('\n'))) {
        if (line.startsWith(u"SKIP"))
            QSKIP(qPrintable(line));
    }
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
             qPrintable(output));
}

// The child: the condition, then the real start, two save commands and the close.
void TestStoreConditions::runRow(const QString &rowFolder)
{
    QFETCH(int, condition);
    QFETCH(QByteArray, initial);
    QFETCH(QString, nameAtStart);
    QFETCH(QStringList, atStart);
    QFETCH(QStringList, atSave);
    QFETCH(bool, saved);
    QFETCH(bool, keptAside);
    QFETCH(QStringList, atClose);
    const auto c = Condition(condition);
    const QString folder = storeFolder(rowFolder);
    const QString path = storePath(rowFolder);

    QVERIFY(writeBytes(path, initial));
    const QByteArray path8 = QFile::encodeName(path);
    switch (c) {
    case Condition::FullFilesystem: {
        QFile filler(folder + QStringLiteral("/filler"));
        QVERIFY(filler.open(QIODevice::WriteOnly));
        const QByteArray block(512, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
        break;
    }
    case Condition::ReadOnlyFile:
        QVERIFY(::chmod(path8.constData(), 0444) == 0);
        break;
    case Condition::ReadOnlyFolder:
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0555) == 0);
        break;
    case Condition::UnreadableFile:
        QVERIFY(::chmod(path8.constData(), 0) == 0);
        break;
    case Condition::LockHeldElsewhere: {
        // Another writer's lock, held until the row's process ends.
        const int fd = ::open(QFile::encodeName(path + QStringLiteral(".lock")).constData(),
                              O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        QVERIFY(fd >= 0 && ::flock(fd, LOCK_EX) == 0);
        break;
    }
    case Condition::OldLockFile:
        QVERIFY(writeBytes(path + QStringLiteral(".lock"), "4242\nKIRODA\nanother-host.example\n"));
        break;
    case Condition::None:
    case Condition::UnwritableAfterStart:
        break;
    }

    TestContext t;
    SettingsStore store(path);
    t.context.store = &store;
    KIRODA *window = Program_Start(t.context);
    QVERIFY(window);
    QCOMPARE(boxNames(t.boxes, path), atStart);
    QCOMPARE(window->Text1[0]->text(), nameAtStart);
    if (c == Condition::UnwritableAfterStart)
        QVERIFY(::chmod(path8.constData(), 0444) == 0);
    if (c == Condition::UnreadableFile)
        QVERIFY(::chmod(path8.constData(), 0600) == 0); // to look at it; the store keeps off
    const QByteArray beforeSaves = fileBytes(path);
    if (c != Condition::UnwritableAfterStart)
        QCOMPARE(beforeSaves, initial); // a complete store: the start had nothing to write

    window->Text1[0]->setText(QStringLiteral("PC-Z"));
    for (int n = 0; n < 2; ++n) {
        t.boxes.clear();
        window->findChild<QAction *>(QStringLiteral("mnuFileSave"))->trigger();
        QVERIFY2(boxNames(t.boxes, path) == atSave,
                 qPrintable(QStringLiteral("save %1: ").arg(n + 1) +
                            boxNames(t.boxes, path).join(QStringLiteral(" | "))));
    }
    const QByteArray afterSaves = fileBytes(path);
    QCOMPARE(afterSaves != beforeSaves, saved);

    const QStringList copies = QDir(folder).entryList({QStringLiteral("KIRODA.ini.unreadable-*")});
    QCOMPARE(copies.size(), keptAside ? 1 : 0);
    if (keptAside)
        QCOMPARE(fileBytes(folder + QLatin1Char('/') + copies.first()), initial);
    if (saved) { // what the window showed is on disk, in a file a new start reads as it is
        SettingsStore again(path);
        QCOMPARE(again.Get(Section::Computer_Name, Key::Of(&LoadedSettings::OptCompName, 0)),
                 QStringLiteral("PC-Z"));
        QVERIFY(again.unreadableCopyPath().isEmpty());
    }

    t.boxes.clear();
    t.boxes.setNextAnswer(BoxAnswer::No); // to the question about the roster, if it comes
    QVERIFY(window->close());
    QCOMPARE(boxNames(t.boxes, path), atClose);
    if (!saved)
        QCOMPARE(fileBytes(path), beforeSaves);
    // For the parent's clean-up.
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    ::chmod(path8.constData(), 0644);
}

void TestStoreConditions::cleanup()
{
    QTRY_COMPARE(Open_Windows(), QStringList());
}

int main(int argc, char **argv)
{
    if (const char *folder = std::getenv(TmpfsVariable); folder && !mountSmallTmpfs(folder))
        return SetupFailed;
    if (std::getenv(DropVariable) && !becomeNobody())
        return SetupFailed;
    QApplication app(argc, argv);
    TestStoreConditions test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_storeconditions.moc"
