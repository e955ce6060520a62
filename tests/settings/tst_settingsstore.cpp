// The INI store: exact round trips of texts, key names on disk, batches, what the start finds in
// the file (not UTF-8, unreadable), the result of every write (unwritable, busy, a rename that
// fails), the write lock, and the copies aside.
#include "settings/IniFile.h"
#include "settings/SettingsTable.h"
#include "settings/StorePlace.h"
#include "support/AsNobody.h"
#include "support/TempStore.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <dlfcn.h>
#include <functional>

#include <chrono>
#include <fcntl.h>
#include <future>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

class TestSettingsStore : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void missingKeyIsEmpty();
    void getOrInitWritesDefaultOnlyWhenEmpty();
    void keyNamesOnDiskAndHandWritten();
    void handWrittenListValueIsOneText();
    void saveIsOnDiskAtOnce();
    void batchWritesOnceAtTheEnd();
    void unparseableFileIsKeptAside();
    void unwritableStoreTellsEachFailureAndKeepsValues_data();
    void unwritableStoreTellsEachFailureAndKeepsValues();
    void fileConditions_data();
    void fileConditions();
    void eachWriteHasItsOwnResult();
    void lockHeldElsewhere_data();
    void lockHeldElsewhere();
    void notARegularFile_data();
    void notARegularFile();
    void refusedRenameIsTold();
    void copyAsideNotMadeNeverWrites();
    void twoStartsInOneSecondKeepTwoCopies();
    void staleTemporaryFileIsRemoved();
    void writeKeepsModeAndLink();
    void newFilesAreTheUsersAlone();
    void fileAndFolderAreSynced();
    void copyAsideIsNoWiderThanTheFile_data();
    void copyAsideIsNoWiderThanTheFile();
    void linksOnTheWay_data();
    void linksOnTheWay();
    void failedReReadWritesNothing_data();
    void failedReReadWritesNothing();
    void writerWithoutLockIsMergedWith();
    void groupWritableFolder_data();
    void groupWritableFolder();
    void fileWhereTheFolderShouldBe();
    void fileRenamedWhileWaitedForIsLockedAnew();
    void notTheUsersAlone_data();
    void notTheUsersAlone();
    void fileAtTheSizeLimitIsRead();
};

namespace {
using Told = QList<std::pair<WriteFailure, SaveOrigin>>;

void recordFailures(SettingsStore &store, Told &told)
{
    store.setWriteFailureHandler([&told](WriteFailure failure, SaveOrigin origin) {
        told.append({failure, origin});
    });
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QString OptDbl = QStringLiteral("OptDbl");
const QString Name0 = Key::Of(&LoadedSettings::OptCompName, 0);
constexpr uid_t Nobody = 65534;
const QByteArray ShiftJisFile = "[Computer_Name]\nOptCompName(0)=\x91\x8d\x96\xb1\n";

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size() && file.flush();
}

QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// A folder under a temporary one that the user nobody can reach.
QString folderForNobody(const QTemporaryDir &dir, const char *name, mode_t mode, uid_t owner)
{
    ::chmod(QFile::encodeName(dir.path()).constData(), 0711);
    const QString folder = dir.path() + QLatin1Char('/') + QLatin1String(name);
    QDir().mkpath(folder);
    const QByteArray encoded = QFile::encodeName(folder);
    if (::chown(encoded.constData(), owner, owner) != 0 || ::chmod(encoded.constData(), mode) != 0)
        return QString();
    return folder;
}

// What a save of OptDbl made of the store, as nobody saw it.
// Every fsync of the program counted, files and folders apart, as an interposer sees them; a test
// may act at the first one of a file (the new file, just before the rename).
std::atomic<int> fileSyncs{0};
std::atomic<int> folderSyncs{0};
std::function<void()> atFileSync;

QStringList saveAsNobody(const QString &path)
{
    SettingsStore store(path);
    Told told;
    recordFailures(store, told);
    const bool saved = store.Save(Section::Config, OptDbl, QStringLiteral("1"));
    return {QString::number(int(store.fileCondition())),
            saved ? QStringLiteral("saved") : QStringLiteral("not saved"),
            QString::number(told.size())};
}
} // namespace

void TestSettingsStore::roundTrip_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("plain") << QStringLiteral("PC-A");
    QTest::newRow("empty") << QString();
    QTest::newRow("leading and trailing blanks") << QStringLiteral(" Workgroup 1 ");
    QTest::newRow("only blanks") << QStringLiteral("  ");
    QTest::newRow("comma") << QStringLiteral("a,b");
    QTest::newRow("comma and blank") << QStringLiteral("Office, 2F");
    QTest::newRow("line breaks") << QStringLiteral("line 1\nline 2\r\nline 3");
    QTest::newRow("japanese") << QStringLiteral("総務部　ＰＣ ｺﾝﾋﾟｭｰﾀ");
    QTest::newRow("ideographic space at end") << QStringLiteral("名前　");
    QTest::newRow("quotes and backslash") << QStringLiteral("\"x\" \\ y");
    QTest::newRow("ini syntax") << QStringLiteral("[Config]\nkey=value ; comment # too");
    QTest::newRow("at sign") << QStringLiteral("@Variant(abc)");
    QTest::newRow("tab") << QStringLiteral("a\tb");
}

void TestSettingsStore::roundTrip()
{
    QFETCH(QString, value);
    TempStore temp;
    temp.store().Save(Section::Computer_Name, Key::Of(&LoadedSettings::OptCompName, 4), value);
    QCOMPARE(temp.store().Get(Section::Computer_Name, Key::Of(&LoadedSettings::OptCompName, 4)),
             value);
    // And as a new start reads it from the file.
    QCOMPARE(temp.reopen().Get(Section::Computer_Name, Key::Of(&LoadedSettings::OptCompName, 4)),
             value);
}

void TestSettingsStore::missingKeyIsEmpty()
{
    TempStore temp;
    QCOMPARE(temp.store().Get(Section::Config, QStringLiteral("OptLogo")), QString());
    QVERIFY(!QFileInfo::exists(temp.path())); // reading writes nothing
}

void TestSettingsStore::getOrInitWritesDefaultOnlyWhenEmpty()
{
    TempStore temp;
    QCOMPARE(
        temp.store().GetOrInit(Section::Config, QStringLiteral("OptLogo"), QStringLiteral("1")),
        QStringLiteral("1"));
    QCOMPARE(temp.valueOnDisk(Section::Config, QStringLiteral("OptLogo")), QStringLiteral("1"));

    temp.store().Save(Section::Config, QStringLiteral("OptLogo"), QStringLiteral("2"));
    QCOMPARE(
        temp.store().GetOrInit(Section::Config, QStringLiteral("OptLogo"), QStringLiteral("1")),
        QStringLiteral("2"));

    temp.store().Save(Section::Config, QStringLiteral("OptLogo"), QString());
    QCOMPARE(
        temp.store().GetOrInit(Section::Config, QStringLiteral("OptLogo"), QStringLiteral("1")),
        QStringLiteral("1"));
    QCOMPARE(temp.valueOnDisk(Section::Config, QStringLiteral("OptLogo")), QStringLiteral("1"));
}

void TestSettingsStore::keyNamesOnDiskAndHandWritten()
{
    TempStore temp;
    temp.store().Save(Section::MAC_Address, Key::Of(&LoadedSettings::OptMAC_Add, 3, 17),
                      QStringLiteral("5"));
    QVERIFY(temp.readRaw().contains("[MAC_Address]"));
    QVERIFY(temp.readRaw().contains("\nOptMAC_Add(3,17)=5\n")); // as the design spells it

    temp.writeRaw("[MAC_Address]\nOptMAC_Add(3,17)=5\nOptMAC_Add(0,5)=aa\nOptMAC_Add(5,0)=bb\n"
                  "[Computer_Name]\nOptCompName(2)=\"  spaced  \"\n");
    SettingsStore &store = temp.reopen();
    QCOMPARE(store.Get(Section::MAC_Address, Key::Of(&LoadedSettings::OptMAC_Add, 3, 17)),
             QStringLiteral("5"));
    QCOMPARE(store.Get(Section::MAC_Address, Key::Of(&LoadedSettings::OptMAC_Add, 0, 5)),
             QStringLiteral("aa"));
    QCOMPARE(store.Get(Section::MAC_Address, Key::Of(&LoadedSettings::OptMAC_Add, 5, 0)),
             QStringLiteral("bb"));
    QCOMPARE(store.Get(Section::Computer_Name, Key::Of(&LoadedSettings::OptCompName, 2)),
             QStringLiteral("  spaced  "));
}

void TestSettingsStore::handWrittenListValueIsOneText()
{
    TempStore temp;
    temp.writeRaw("[Computer_Name]\nOptCompName(0)=a,b\nOptCompName(1)=x,y,z\n");
    SettingsStore &store = temp.reopen();
    QCOMPARE(store.Get(Section::Computer_Name, Key::Of(&LoadedSettings::OptCompName, 0)),
             QStringLiteral("a,b"));
    QCOMPARE(store.Get(Section::Computer_Name, Key::Of(&LoadedSettings::OptCompName, 1)),
             QStringLiteral("x,y,z"));
}

void TestSettingsStore::saveIsOnDiskAtOnce()
{
    TempStore temp;
    temp.store().Save(Section::Config, QStringLiteral("OptDbl"), QStringLiteral("1"));
    // Read by another reader of the file while the store is still open.
    QCOMPARE(temp.valueOnDisk(Section::Config, QStringLiteral("OptDbl")), QStringLiteral("1"));
}

void TestSettingsStore::batchWritesOnceAtTheEnd()
{
    TempStore temp;
    temp.store().Save(Section::Config, QStringLiteral("OptDbl"), QStringLiteral("0"));
    const QByteArray before = temp.readRaw();
    {
        SettingsStore::Batch batch(temp.store());
        for (int i = 0; i < 30; ++i)
            for (int j = 0; j < 6; ++j)
                temp.store().Save(Section::MAC_Address, Key::Of(&LoadedSettings::OptMAC_Add, j, i),
                                  QStringLiteral("0A"));
        QCOMPARE(temp.readRaw(), before); // nothing written while the batch is open
        QCOMPARE(
            temp.store().Get(Section::MAC_Address, Key::Of(&LoadedSettings::OptMAC_Add, 5, 29)),
            QStringLiteral("0A"));
    }
    QCOMPARE(temp.keysOnDisk().size(), 1 + 180);
}

void TestSettingsStore::unparseableFileIsKeptAside()
{
    TempStore temp;
    // Bytes that are not UTF-8 (a name in Shift-JIS) would be written back as replacement
    // characters.
    const QByteArray broken = "[Computer_Name]\nOptCompName(0)=PC-A\nOptCompName(1)=\x91\x8d\n"
                              "[Config]\nOptLogo=0\n";
    temp.writeRaw(broken);
    SettingsStore &store = temp.reopen();
    QCOMPARE(store.fileCondition(), FileCondition::KeptAside);
    QFile copy(store.unreadableCopyPath());
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), broken);
    // The program starts with what could be read.
    QCOMPARE(store.Get(Section::Computer_Name, Key::Of(&LoadedSettings::OptCompName, 0)),
             QStringLiteral("PC-A"));
    store.Save(Section::Config, QStringLiteral("OptDbl"), QStringLiteral("0"));
    QFile again(store.unreadableCopyPath());
    QVERIFY(again.open(QIODevice::ReadOnly));
    QCOMPARE(again.readAll(), broken); // the copy survives the next write of the store
}

void TestSettingsStore::unwritableStoreTellsEachFailureAndKeepsValues_data()
{
    QTest::addColumn<bool>("readOnlyDirectory");
    // A folder that is a file cannot be written by anyone, root included.
    QTest::newRow("folder is a file") << false;
    QTest::newRow("read-only folder") << true;
}

void TestSettingsStore::unwritableStoreTellsEachFailureAndKeepsValues()
{
    QFETCH(bool, readOnlyDirectory);
    QTemporaryDir dir;
    QString path;
    if (readOnlyDirectory) {
        if (geteuid() == 0)
            QSKIP("root writes into read-only folders; this case needs an ordinary user");
        QDir(dir.path()).mkdir(QStringLiteral("KIRODA"));
        path = dir.path() + QStringLiteral("/KIRODA/KIRODA.ini");
        QFile::setPermissions(dir.path() + QStringLiteral("/KIRODA"),
                              QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    } else {
        QFile blocker(dir.path() + QStringLiteral("/KIRODA"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        path = dir.path() + QStringLiteral("/KIRODA/KIRODA.ini");
    }
    SettingsStore store(path);
    QList<std::pair<WriteFailure, SaveOrigin>> told;
    store.setWriteFailureHandler([&told](WriteFailure failure, SaveOrigin origin) {
        told.append({failure, origin});
    });
    QVERIFY(!store.Save(Section::Config, QStringLiteral("OptDbl"), QStringLiteral("1")));
    QVERIFY(!store.Save(Section::Config, QStringLiteral("OptLogo"), QStringLiteral("0")));
    // Each failure is told, as the program's: the store leaves it to the program how often the
    // user hears of them.
    const std::pair<WriteFailure, SaveOrigin> programWrite{WriteFailure::Unwritable,
                                                           SaveOrigin::Program};
    QCOMPARE(told, (QList<std::pair<WriteFailure, SaveOrigin>>{programWrite, programWrite}));
    QVERIFY(!store.writable());
    QCOMPARE(store.Get(Section::Config, QStringLiteral("OptDbl")), QStringLiteral("1"));
    QCOMPARE(store.Get(Section::Config, QStringLiteral("OptLogo")), QStringLiteral("0"));
    if (readOnlyDirectory)
        QFile::setPermissions(dir.path() + QStringLiteral("/KIRODA"), QFileDevice::ReadOwner |
                                                                          QFileDevice::WriteOwner |
                                                                          QFileDevice::ExeOwner);
}

void TestSettingsStore::fileConditions_data()
{
    QTest::addColumn<QByteArray>("contents"); // the file; null: there is none
    QTest::addColumn<bool>("folderInPlace");  // a folder stands where the file should be
    QTest::addColumn<int>("condition");       // FileCondition
    QTest::addColumn<QString>("name");        // OptCompName(0) as read
    QTest::addColumn<bool>("written");        // a save reaches the file

    const QByteArray utf8 =
        "[Computer_Name]\nOptCompName(0)=\xe7\xb7\x8f\xe5\x8b\x99\xe9\x83\xa8\n";
    const QByteArray bom = "\xef\xbb\xbf";
    const QByteArray brokenSection = "[Config\nOptLogo=0\n";
    // 総務部 in Shift-JIS, as a file written by hand in another encoding holds it.
    const QByteArray shiftJis = "[Computer_Name]\nOptCompName(0)=\x91\x8d\x96\xb1\x95\x94\n";
    const QString name = QStringLiteral("総務部");
    const int readable = int(FileCondition::Readable), keptAside = int(FileCondition::KeptAside);

    QTest::newRow("no file: a first start") << QByteArray() << false << readable << "" << true;
    QTest::newRow("UTF-8") << utf8 << false << readable << name << true;
    QTest::newRow("UTF-8 with a byte-order mark")
        << bom + utf8 << false << readable << name << true;
    // A line not understood is kept and ignored.
    QTest::newRow("a byte-order mark and a section without its bracket")
        << bom + utf8 + brokenSection << false << readable << name << true;
    QTest::newRow("a section without its bracket")
        << utf8 + brokenSection << false << readable << name << true;
    QTest::newRow("Shift-JIS names: kept aside, read as replacement characters")
        << shiftJis << false << keptAside
        << QString::fromUtf8(QByteArray("\x91\x8d\x96\xb1\x95\x94")) << true;
    QTest::newRow("a folder where the file should be: unreadable, never written")
        << QByteArray() << true << int(FileCondition::Unreadable) << "" << false;
}

void TestSettingsStore::fileConditions()
{
    QFETCH(QByteArray, contents);
    QFETCH(bool, folderInPlace);
    QFETCH(int, condition);
    QFETCH(QString, name);
    QFETCH(bool, written);

    TempStore temp;
    if (folderInPlace) {
        QVERIFY(QDir().mkpath(temp.path()));
        temp.reopen();
    } else if (!contents.isNull()) {
        temp.writeRaw(contents);
    }
    SettingsStore &store = temp.store();
    QCOMPARE(int(store.fileCondition()), condition);
    QCOMPARE(store.Get(Section::Computer_Name, Name0), name);
    QCOMPARE(store.Stored(Section::Computer_Name, Name0), name);
    const bool keptAside = condition == int(FileCondition::KeptAside);
    QCOMPARE(!store.unreadableCopyPath().isEmpty(), keptAside);
    const QStringList copies = QDir(QFileInfo(temp.path()).absolutePath())
                                   .entryList({QStringLiteral("KIRODA.ini.unreadable-*")});
    QCOMPARE(copies.size(), keptAside ? 1 : 0);
    if (keptAside)
        QCOMPARE(fileBytes(store.unreadableCopyPath()), contents);

    Told told;
    recordFailures(store, told);
    QCOMPARE(store.Save(Section::Config, OptDbl, QStringLiteral("1")), written);
    QCOMPARE(store.writable(), written);
    QCOMPARE(told.size(), written ? 0 : 1);
    QCOMPARE(store.Get(Section::Config, OptDbl), QStringLiteral("1"));
    if (keptAside) // the copy outlives the write that replaced the file
        QCOMPARE(fileBytes(store.unreadableCopyPath()), contents);
    if (!written) {
        QVERIFY(QFileInfo(temp.path()).isDir());
        return;
    }
    // A new start reads what was read and what was saved, from a file that is read as it is.
    SettingsStore again(temp.path());
    QCOMPARE(again.fileCondition(), FileCondition::Readable);
    QCOMPARE(again.Get(Section::Computer_Name, Name0), name);
    QCOMPARE(again.Get(Section::Config, OptDbl), QStringLiteral("1"));
}

// Every write of the store has a result of its own, whatever the start found (here a file kept
// aside), and the write after the failures puts everything that was held in memory on disk.
void TestSettingsStore::eachWriteHasItsOwnResult()
{
    TempStore temp;
    temp.writeRaw("[Computer_Name]\nOptCompName(0)=PC-A\nOptCompName(1)=\x91\x8d\n");
    SettingsStore &store = temp.store();
    QCOMPARE(store.fileCondition(), FileCondition::KeptAside);
    Told told;
    recordFailures(store, told);
    QVERIFY(store.Save(Section::Config, OptDbl, QStringLiteral("1")));

    // The store's folder becomes a file: no one can write there, root included.
    const QString folder = temp.dirPath() + QStringLiteral("/KIRODA");
    QVERIFY(QDir().rename(folder, folder + QStringLiteral(".away")));
    QFile blocker(folder);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QVERIFY(!store.Save(Section::Config, QStringLiteral("OptLogo"), QStringLiteral("0")));
    {
        SettingsStore::Batch asked(store, SaveOrigin::User);
        store.Save(Section::Computer_Name, Name0, QStringLiteral("PC-B"));
        {
            SettingsStore::Batch inner(store);
            store.Save(Section::Config, QStringLiteral("OptRel"), QStringLiteral("0"));
            QVERIFY(inner.close()); // held for the outer batch's write
        }
        QVERIFY(!asked.close());
    }
    QCOMPARE(told, (Told{{WriteFailure::Unwritable, SaveOrigin::Program},
                         {WriteFailure::Unwritable, SaveOrigin::User}}));
    QVERIFY(!store.writable());
    // In memory the new texts, on disk still the last ones written.
    QCOMPARE(store.Get(Section::Computer_Name, Name0), QStringLiteral("PC-B"));
    QCOMPARE(store.Stored(Section::Computer_Name, Name0), QStringLiteral("PC-A"));

    QVERIFY(QFile::remove(folder));
    QVERIFY(QDir().rename(folder + QStringLiteral(".away"), folder));
    QVERIFY(store.Save(Section::Config, QStringLiteral("OptLAct"), QStringLiteral("0")));
    QVERIFY(store.writable());
    QCOMPARE(told.size(), 2);
    QCOMPARE(store.Stored(Section::Computer_Name, Name0), QStringLiteral("PC-B"));
    SettingsStore again(temp.path());
    QCOMPARE(again.Get(Section::Config, QStringLiteral("OptLogo")), QStringLiteral("0"));
    QCOMPARE(again.Get(Section::Config, QStringLiteral("OptRel")), QStringLiteral("0"));
    QCOMPARE(again.Get(Section::Config, QStringLiteral("OptLAct")), QStringLiteral("0"));
    QCOMPARE(again.Get(Section::Computer_Name, Name0), QStringLiteral("PC-B"));
}

// The write lock: flock() on KIRODA.ini.lock beside the real file, held by another writer for a
// while (waited for), for longer than the store waits (busy), or left as a file by an older
// version (not in the way). A store reached through a symbolic link locks its real file.
void TestSettingsStore::lockHeldElsewhere_data()
{
    QTest::addColumn<int>("holdMs");       // how long another writer holds it; -1: nobody does
    QTest::addColumn<bool>("oldLockFile"); // a lock file of an older version's lies there
    QTest::addColumn<bool>(
        "throughLink"); // the store is a link; the lock is taken by the real path
    QTest::addColumn<bool>("busy");
    QTest::newRow("an older version's lock file, another computer's: not in the way")
        << -1 << true << false << false;
    QTest::newRow("held for 300 ms: waited for, then saved") << 300 << false << false << false;
    QTest::newRow("held for 300 ms through the real path of a link: waited for")
        << 300 << false << true << false;
    QTest::newRow("held longer than the store waits: busy")
        << SettingsStore::LockWaitMs + 1500 << false << false << true;
    QTest::newRow("held through the real path of a link, longer than the wait: busy")
        << SettingsStore::LockWaitMs + 1500 << false << true << true;
}

void TestSettingsStore::lockHeldElsewhere()
{
    QFETCH(int, holdMs);
    QFETCH(bool, oldLockFile);
    QFETCH(bool, throughLink);
    QFETCH(bool, busy);

    TempStore temp;
    QVERIFY(temp.store().Save(Section::Config, OptDbl, QStringLiteral("0")));
    QString path = temp.path();
    if (throughLink) {
        path = temp.dirPath() + QStringLiteral("/linked.ini");
        QVERIFY(QFile::link(temp.path(), path));
    }
    SettingsStore store(path);
    const QByteArray before = temp.readRaw();
    const QString lockPath = temp.path() + QStringLiteral(".lock"); // beside the real file
    if (oldLockFile) {
        QFile lock(lockPath);
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.write("4242\nKIRODA\nanother-host.example\n");
    }
    // Another writer: a lock of its own open file, let go of by a thread of the test.
    std::thread holder;
    const int fd = ::open(QFile::encodeName(lockPath).constData(), O_RDWR | O_CREAT, 0644);
    QVERIFY(fd >= 0);
    if (holdMs >= 0) {
        QCOMPARE(::flock(fd, LOCK_EX | LOCK_NB), 0);
        holder = std::thread([fd, holdMs] {
            std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
            ::flock(fd, LOCK_UN);
        });
    }
    Told told;
    recordFailures(store, told);
    QElapsedTimer waited;
    waited.start();
    const bool saved = store.Save(Section::Config, OptDbl, QStringLiteral("1"));
    const qint64 ms = waited.elapsed();
    if (holder.joinable())
        holder.join();
    ::close(fd);

    QCOMPARE(saved, !busy);
    QCOMPARE(told, (busy ? Told{{WriteFailure::Busy, SaveOrigin::Program}} : Told{}));
    QCOMPARE(store.Get(Section::Config, OptDbl), QStringLiteral("1"));
    if (busy) {
        QCOMPARE(temp.readRaw(), before);
        QVERIFY2(ms >= SettingsStore::LockWaitMs - 100, qPrintable(QString::number(ms)));
    } else {
        QCOMPARE(temp.valueOnDisk(Section::Config, OptDbl), QStringLiteral("1"));
        if (holdMs > 0) // it waited for the lock, not for nothing
            QVERIFY2(ms >= holdMs - 50, qPrintable(QString::number(ms)));
    }
    QVERIFY(QFileInfo(temp.path()).isFile() && !QFileInfo(temp.path()).isSymLink());
    if (throughLink) {
        QVERIFY(QFileInfo(path).isSymLink()); // written through to its target
        QVERIFY(!QFileInfo::exists(path + QStringLiteral(".lock")));
    }
}

// Not a regular file where the store should be: unreadable at once (a FIFO would block an open
// for ever, /dev/zero would be read until memory runs out), and never written.
void TestSettingsStore::notARegularFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a FIFO") << QStringLiteral("fifo");
    QTest::newRow("a symbolic link to /dev/zero") << QStringLiteral("zero");
    QTest::newRow("a symbolic link to a folder") << QStringLiteral("folder");
    QTest::newRow("a file beyond the size limit") << QStringLiteral("big");
}

void TestSettingsStore::notARegularFile()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/KIRODA.ini");
    const QByteArray path8 = QFile::encodeName(path);
    if (kind == u"fifo") {
        QCOMPARE(::mkfifo(path8.constData(), 0644), 0);
    } else if (kind == u"zero") {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    } else if (kind == u"folder") {
        QVERIFY(QDir().mkdir(dir.path() + QStringLiteral("/elsewhere")));
        QVERIFY(QFile::link(dir.path() + QStringLiteral("/elsewhere"), path));
    } else {
        QVERIFY(writeFile(path, "[Config]\nOptLogo=0\n"));
        QCOMPARE(::truncate(path8.constData(), IniFile::MaxFileSize + 1), 0); // sparse
    }
    auto opened = std::async(std::launch::async, [&] {
        auto store = std::make_unique<SettingsStore>(path);
        return store;
    });
    if (opened.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        // Let a blocked open of the FIFO go, so that the test can end.
        const int writer = ::open(path8.constData(), O_WRONLY | O_NONBLOCK);
        opened.wait();
        ::close(writer);
        QFAIL("opening the store did not return");
    }
    std::unique_ptr<SettingsStore> store = opened.get();
    QCOMPARE(store->fileCondition(), FileCondition::Unreadable);
    QVERIFY(!store->writable());
    QVERIFY(!store->Save(Section::Config, OptDbl, QStringLiteral("1")));
    const QFileInfo after(path);
    if (kind == u"fifo") {
        struct stat st = {};
        QVERIFY(::lstat(path8.constData(), &st) == 0 && S_ISFIFO(st.st_mode));
    } else if (kind == u"big") {
        QCOMPARE(after.size(), IniFile::MaxFileSize + 1);
    } else {
        QVERIFY(after.isSymLink());
    }
    QCOMPARE(filesIn(dir.path()).filter(QStringLiteral("KIRODA.ini.")), QStringList());
}

// A rename that the file system refuses (the file is a mount point: EBUSY): the save is told as
// failed, the file stays as it was and nothing is left beside it. The mount is made in a mount
// namespace of a child of the test's own.
void TestSettingsStore::refusedRenameIsTold()
{
    if (::geteuid() != 0)
        QSKIP("a file mounted over the store needs root (a mount namespace of the test's own)");
    TempStore temp;
    const QByteArray before = "[Config]\nOptDbl=0\n";
    temp.writeRaw(before);
    const QString over = temp.dirPath() + QStringLiteral("/mounted.ini");
    QVERIFY(writeFile(over, before));
    int result[2];
    QCOMPARE(::pipe(result), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        char outcome = 'X';
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount(QFile::encodeName(over).constData(), QFile::encodeName(temp.path()).constData(),
                    nullptr, MS_BIND, nullptr) != 0) {
            outcome = 'S';
        } else {
            SettingsStore store(temp.path());
            Told told;
            recordFailures(store, told);
            const bool saved = store.Save(Section::Config, OptDbl, QStringLiteral("1"));
            outcome = saved ? 'Y' : (told.size() == 1 ? 'N' : 'T');
        }
        static_cast<void>(::write(result[1], &outcome, 1));
        ::_exit(0);
    }
    ::close(result[1]);
    char outcome = 0;
    QCOMPARE(::read(result[0], &outcome, 1), ssize_t(1));
    ::close(result[0]);
    ::waitpid(child, nullptr, 0);
    if (outcome == 'S')
        QSKIP("no mount namespace for the test here");
    QCOMPARE(outcome, 'N'); // not saved, and told once
    QCOMPARE(fileBytes(temp.path()), before);
    QCOMPARE(fileBytes(over), before);
    QCOMPARE(filesIn(QFileInfo(temp.path()).absolutePath()),
             (QStringList{QStringLiteral("KIRODA.ini"), QStringLiteral("KIRODA.ini.lock")}));
}

// The store is a link in a folder where no copy can be made, to a file in a folder that could be
// written: a file that needed a copy aside is still never written.
void TestSettingsStore::copyAsideNotMadeNeverWrites()
{
    if (::geteuid() != 0)
        QSKIP("the two folders of two owners are set up by root for the user nobody");
    QTemporaryDir dir;
    const QString closed = folderForNobody(dir, "closed", 0755, 0);
    const QString open = folderForNobody(dir, "open", 0755, Nobody);
    QVERIFY(!closed.isEmpty() && !open.isEmpty());
    const QString target = open + QStringLiteral("/KIRODA.ini");
    QVERIFY(writeFile(target, ShiftJisFile));
    QCOMPARE(::chown(QFile::encodeName(target).constData(), Nobody, Nobody), 0);
    const QString path = closed + QStringLiteral("/KIRODA.ini");
    QVERIFY(QFile::link(target, path));

    const AsNobody::Outcome outcome =
        AsNobody::run([&](const auto &) { return saveAsNobody(path); });
    if (!outcome.skipped.isEmpty())
        QSKIP(qPrintable(outcome.skipped));
    QVERIFY2(outcome.failure.isEmpty(), qPrintable(outcome.failure));
    QCOMPARE(outcome.result, (QStringList{QString::number(int(FileCondition::NotKeptAside)),
                                          QStringLiteral("not saved"), QStringLiteral("1")}));
    QCOMPARE(fileBytes(target), ShiftJisFile);
    QCOMPARE(filesIn(open), QStringList{QStringLiteral("KIRODA.ini")});
}

// Two starts on one broken file in the same second (a double click, two programs on a shared
// home): each keeps a copy of its own.
void TestSettingsStore::twoStartsInOneSecondKeepTwoCopies()
{
    TempStore temp;
    temp.writeRaw(ShiftJisFile);
    const QString folder = QFileInfo(temp.path()).absolutePath();
    for (int attempt = 0; attempt < 5; ++attempt) {
        for (const QString &copy : filesIn(folder).filter(QStringLiteral(".unreadable-")))
            QFile::remove(folder + QLatin1Char('/') + copy);
        const qint64 second = QDateTime::currentSecsSinceEpoch();
        SettingsStore first(temp.path());
        SettingsStore second2(temp.path());
        if (QDateTime::currentSecsSinceEpoch() != second)
            continue; // the clock went on to the next second: try again
        QCOMPARE(first.fileCondition(), FileCondition::KeptAside);
        QCOMPARE(second2.fileCondition(), FileCondition::KeptAside);
        QVERIFY(first.unreadableCopyPath() != second2.unreadableCopyPath());
        QCOMPARE(filesIn(folder).filter(QStringLiteral(".unreadable-")).size(), 2);
        QCOMPARE(fileBytes(first.unreadableCopyPath()), ShiftJisFile);
        QCOMPARE(fileBytes(second2.unreadableCopyPath()), ShiftJisFile);
        return;
    }
    QSKIP("no two starts fell in one second");
}

// A write killed after it made its new file leaves it beside the store; the next write removes it
// and saves.
void TestSettingsStore::staleTemporaryFileIsRemoved()
{
    TempStore temp;
    QVERIFY(temp.store().Save(Section::Config, OptDbl, QStringLiteral("0")));
    const QString stale = temp.path() + QStringLiteral(".new");
    QVERIFY(writeFile(stale, "[Config]\nOptDbl=half a wri"));
    QCOMPARE(::chmod(QFile::encodeName(stale).constData(), 0444), 0);
    QVERIFY(temp.store().Save(Section::Config, OptDbl, QStringLiteral("1")));
    QCOMPARE(temp.valueOnDisk(Section::Config, OptDbl), QStringLiteral("1"));
    QCOMPARE(filesIn(QFileInfo(temp.path()).absolutePath()),
             (QStringList{QStringLiteral("KIRODA.ini"), QStringLiteral("KIRODA.ini.lock")}));
}

// The file keeps its permissions; a store that is a symbolic link is written through to its
// target, and the link stays a link.
void TestSettingsStore::writeKeepsModeAndLink()
{
    TempStore temp;
    QVERIFY(temp.store().Save(Section::Config, OptDbl, QStringLiteral("0")));
    QVERIFY(QFile::setPermissions(temp.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ReadGroup));
    const QString link = temp.dirPath() + QStringLiteral("/link.ini");
    QVERIFY(QFile::link(temp.path(), link));
    SettingsStore store(link);
    QVERIFY(store.Save(Section::Config, OptDbl, QStringLiteral("1")));
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(temp.valueOnDisk(Section::Config, OptDbl), QStringLiteral("1"));
    struct stat st = {};
    QCOMPARE(::stat(QFile::encodeName(temp.path()).constData(), &st), 0);
    QCOMPARE(st.st_mode & 0777, 0640u);
}

extern "C" int fsync(int fd)
{
    using Fsync = int (*)(int);
    static const auto real = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
    struct stat st = {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ++folderSyncs;
    } else {
        ++fileSyncs;
        if (atFileSync)
            std::exchange(atFileSync, nullptr)();
    }
    return real(fd);
}

// What the store makes beside the file, and a file of a first start, are the user's alone,
// whatever the umask lets others have.
void TestSettingsStore::newFilesAreTheUsersAlone()
{
    const mode_t mask = ::umask(022);
    const auto restore = qScopeGuard([mask] { ::umask(mask); });
    TempStore temp;
    QVERIFY(temp.store().Save(Section::Config, OptDbl, QStringLiteral("0")));
    for (const QString &path : {temp.path(), temp.path() + QStringLiteral(".lock")}) {
        struct stat st = {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
        QCOMPARE(st.st_mode & 0777, 0600u);
    }
    // A lock file an older version made for everyone to open becomes the user's alone.
    QCOMPARE(::chmod(QFile::encodeName(temp.path() + QStringLiteral(".lock")).constData(), 0644),
             0);
    QVERIFY(temp.store().Save(Section::Config, OptDbl, QStringLiteral("1")));
    struct stat lock = {};
    QCOMPARE(::stat(QFile::encodeName(temp.path() + QStringLiteral(".lock")).constData(), &lock),
             0);
    QCOMPARE(lock.st_mode & 0777, 0600u);
}

// A write syncs the new file before the rename and the folder after it: a power cut keeps it.
void TestSettingsStore::fileAndFolderAreSynced()
{
    TempStore temp;
    QVERIFY(temp.store().Save(Section::Config, OptDbl, QStringLiteral("0")));
    fileSyncs = 0;
    folderSyncs = 0;
    QVERIFY(temp.store().Save(Section::Config, OptDbl, QStringLiteral("1")));
    QCOMPARE(fileSyncs.load(), 1);
    QCOMPARE(folderSyncs.load(), 1);
}

// The copy of a file kept aside is readable by no one the file itself is not.
void TestSettingsStore::copyAsideIsNoWiderThanTheFile_data()
{
    QTest::addColumn<uint>("fileMode");
    QTest::addColumn<uint>("copyMode");
    QTest::newRow("0600") << 0600u << 0600u;
    QTest::newRow("0640: the copy 0600") << 0640u << 0600u;
    QTest::newRow("0400") << 0400u << 0400u;
}

void TestSettingsStore::copyAsideIsNoWiderThanTheFile()
{
    QFETCH(uint, fileMode);
    QFETCH(uint, copyMode);
    const mode_t mask = ::umask(022);
    const auto restore = qScopeGuard([mask] { ::umask(mask); });
    TempStore temp;
    temp.writeRaw(ShiftJisFile);
    QCOMPARE(::chmod(QFile::encodeName(temp.path()).constData(), mode_t(fileMode)), 0);
    SettingsStore &store = temp.reopen();
    QCOMPARE(store.fileCondition(), FileCondition::KeptAside);
    struct stat st = {};
    QCOMPARE(::stat(QFile::encodeName(store.unreadableCopyPath()).constData(), &st), 0);
    QCOMPARE(uint(st.st_mode & 0777), copyMode);
    QCOMPARE(fileBytes(store.unreadableCopyPath()), ShiftJisFile);
}

// Links on the way to the store: followed where they lead somewhere and are the user's own
// (relative, in a chain), the real file written and the locks beside it; never where they lead
// nowhere (nothing is made at their target) or are another user's.
void TestSettingsStore::linksOnTheWay_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("refusal"); // StoreRefusal
    QTest::newRow("a relative link ../store/real.ini") << u"relative"_qs << int(StoreRefusal::None);
    QTest::newRow("a chain of two links") << u"chain"_qs << int(StoreRefusal::None);
    QTest::newRow("a link to a file not there") << u"dangling"_qs << int(StoreRefusal::BrokenLink);
    QTest::newRow("a link into a folder not there")
        << u"no folder"_qs << int(StoreRefusal::BrokenLink);
    QTest::newRow("a chain whose second link leads nowhere")
        << u"dangling chain"_qs << int(StoreRefusal::BrokenLink);
    QTest::newRow("another user's link") << u"foreign"_qs << int(StoreRefusal::LinkNotOwned);
}

void TestSettingsStore::linksOnTheWay()
{
    QFETCH(QString, kind);
    QFETCH(int, refusal);
    if (kind == u"foreign" && ::geteuid() != 0)
        QSKIP("a link of another user's is made by root for the user nobody");
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/KIRODA");
    const QString store = dir.path() + QStringLiteral("/store");
    QVERIFY(QDir().mkpath(folder));
    if (kind != u"no folder")
        QVERIFY(QDir().mkpath(store));
    const QString real = store + QStringLiteral("/real.ini");
    const QByteArray before = "[Config]\nOptDbl=0\n";
    if (kind != u"dangling" && kind != u"no folder" && kind != u"dangling chain")
        QVERIFY(writeFile(real, before));
    const QString path = folder + QStringLiteral("/KIRODA.ini");
    if (kind == u"dangling chain") {
        QVERIFY(QFile::link(QStringLiteral("../store/missing.ini"),
                            store + QStringLiteral("/hop.ini")));
        QCOMPARE(::symlink("../store/hop.ini", QFile::encodeName(path).constData()), 0);
    } else if (kind == u"chain") {
        QVERIFY(
            QFile::link(QStringLiteral("../store/real.ini"), store + QStringLiteral("/hop.ini")));
        QCOMPARE(::symlink("../store/hop.ini", QFile::encodeName(path).constData()), 0);
    } else {
        QCOMPARE(::symlink("../store/real.ini", QFile::encodeName(path).constData()), 0);
    }
    if (kind == u"foreign")
        QCOMPARE(::lchown(QFile::encodeName(path).constData(), Nobody, Nobody), 0);

    SettingsStore settings(path);
    QCOMPARE(int(settings.refusal()), refusal);
    Told told;
    recordFailures(settings, told);
    const bool saved = settings.Save(Section::Config, OptDbl, QStringLiteral("1"));
    QVERIFY(QFileInfo(path).isSymLink());
    if (refusal == int(StoreRefusal::None)) {
        QCOMPARE(settings.fileCondition(), FileCondition::Readable);
        QVERIFY(saved);
        QCOMPARE(fileBytes(real), QByteArray("[Config]\nOptDbl=1\n"));
        QVERIFY(QFileInfo::exists(real + QStringLiteral(".lock")));
        QCOMPARE(filesIn(folder), QStringList{QStringLiteral("KIRODA.ini")});
        return;
    }
    QCOMPARE(settings.fileCondition(), FileCondition::Unreadable);
    QCOMPARE(settings.refusedPath(), path);
    QVERIFY(!saved);
    QCOMPARE(told.size(), 1);
    QCOMPARE(filesIn(folder), QStringList{QStringLiteral("KIRODA.ini")});
    if (kind == u"no folder")
        QVERIFY(!QFileInfo::exists(store));
    else
        QCOMPARE(filesIn(store), kind == u"dangling"         ? QStringList()
                                 : kind == u"dangling chain" ? QStringList{u"hop.ini"_qs}
                                                             : QStringList{u"real.ini"_qs});
    if (kind == u"foreign")
        QCOMPARE(fileBytes(real), before);
}

// The file as a save finds it cannot be read whole any more (grown past the limit, a FIFO or a
// folder in its place, closed to the user): the save writes nothing, is told as failed, and the
// file stays as it is.
void TestSettingsStore::failedReReadWritesNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("grown past the size limit") << u"big"_qs;
    QTest::newRow("a FIFO in its place") << u"fifo"_qs;
    QTest::newRow("a folder in its place") << u"folder"_qs;
    QTest::newRow("closed to the user") << u"closed"_qs;
    QTest::newRow("made writable by others") << u"open file"_qs;
    QTest::newRow("its folder made writable by others") << u"open folder"_qs;
}

void TestSettingsStore::failedReReadWritesNothing()
{
    QFETCH(QString, kind);
    TempStore temp;
    temp.writeRaw("[Config]\nOptDbl=0\n");
    const QString path = temp.path();
    const QByteArray path8 = QFile::encodeName(path);
    if (kind == u"closed") {
        if (::geteuid() != 0)
            QSKIP("the file is closed to the user nobody by root");
        QCOMPARE(
            ::chown(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), Nobody, Nobody),
            0);
        QCOMPARE(::chown(path8.constData(), Nobody, Nobody), 0);
        QCOMPARE(::chmod(QFile::encodeName(temp.dirPath()).constData(), 0755), 0);
        const AsNobody::Outcome outcome = AsNobody::run([&](const AsNobody::AskParent &) {
            SettingsStore store(path);
            ::chmod(path8.constData(), 0200); // written, never read
            Told told;
            recordFailures(store, told);
            const bool saved = store.Save(Section::Config, OptDbl, QStringLiteral("1"));
            ::chmod(path8.constData(), 0600);
            return QStringList{saved ? u"saved"_qs : u"not saved"_qs, QString::number(told.size())};
        });
        if (!outcome.skipped.isEmpty())
            QSKIP(qPrintable(outcome.skipped));
        QVERIFY2(outcome.failure.isEmpty(), qPrintable(outcome.failure));
        QCOMPARE(outcome.result, (QStringList{u"not saved"_qs, u"1"_qs}));
        QCOMPARE(fileBytes(path), QByteArray("[Config]\nOptDbl=0\n"));
        return;
    }
    SettingsStore &store = temp.store();
    QCOMPARE(store.fileCondition(), FileCondition::Readable);
    const QByteArray folder8 = QFile::encodeName(QFileInfo(path).absolutePath());
    if (kind == u"big") {
        QCOMPARE(::truncate(path8.constData(), IniFile::MaxFileSize + 1), 0);
    } else if (kind == u"open file") {
        QCOMPARE(::chmod(path8.constData(), 0666), 0);
    } else if (kind == u"open folder") {
        QCOMPARE(::chmod(folder8.constData(), 0777), 0);
    } else {
        QVERIFY(QFile::remove(path));
        if (kind == u"fifo")
            QCOMPARE(::mkfifo(path8.constData(), 0600), 0);
        else
            QVERIFY(QDir().mkdir(path));
    }
    Told told;
    recordFailures(store, told);
    auto saved = std::async(std::launch::async, [&] {
        return store.Save(Section::Config, OptDbl, QStringLiteral("1"));
    });
    QVERIFY(saved.wait_for(std::chrono::seconds(10)) == std::future_status::ready);
    QVERIFY(!saved.get());
    QCOMPARE(told, (Told{{WriteFailure::Unwritable, SaveOrigin::Program}}));
    struct stat st = {};
    QCOMPARE(::lstat(path8.constData(), &st), 0);
    if (kind == u"big")
        QCOMPARE(qint64(st.st_size), IniFile::MaxFileSize + 1);
    else if (kind == u"fifo" || kind == u"folder")
        QVERIFY(kind == u"fifo" ? S_ISFIFO(st.st_mode) : S_ISDIR(st.st_mode));
    else
        QCOMPARE(fileBytes(path), QByteArray("[Config]\nOptDbl=0\n"));
    QVERIFY(!QFileInfo::exists(path + QStringLiteral(".new")));
    // Nothing is made beside what is no regular file, nor in a folder others may write.
    if (kind != u"big")
        QVERIFY(!QFileInfo::exists(path + QStringLiteral(".lock")));
    ::chmod(folder8.constData(), 0700);
}

// A writer that takes no lock changes the file after the save read it (here: at the sync of the
// new file, just before the rename): the save sees that the file is not the one it read, reads it
// again and merges, so both writers' keys are there.
void TestSettingsStore::writerWithoutLockIsMergedWith()
{
    TempStore temp;
    QVERIFY(temp.store().Save(Section::Config, OptDbl, QStringLiteral("0")));
    int changes = 0;
    atFileSync = [&] {
        ++changes;
        QFile file(temp.path()); // in place, as an editor without a lock saves
        if (file.open(QIODevice::ReadWrite | QIODevice::Append))
            file.write("[Other]\nKey=theirs\n");
    };
    QVERIFY(temp.store().Save(Section::Config, OptDbl, QStringLiteral("1")));
    atFileSync = nullptr;
    QCOMPARE(changes, 1);
    SettingsStore after(temp.path());
    QCOMPARE(after.Get(Section::Config, OptDbl), QStringLiteral("1"));
    QCOMPARE(after.Get(QStringLiteral("Other"), QStringLiteral("Key")), QStringLiteral("theirs"));
    // What this program read stays its memory: the other writer's key is the file's.
    QCOMPARE(temp.store().Get(QStringLiteral("Other"), QStringLiteral("Key")), QString());
    QCOMPARE(temp.store().Stored(QStringLiteral("Other"), QStringLiteral("Key")),
             QStringLiteral("theirs"));
}

// A folder group-writable by the owner's own private group is the owner's alone (Debian's user
// private groups with umask 002); one writable by a group of others is not.
void TestSettingsStore::groupWritableFolder_data()
{
    QTest::addColumn<uint>("group");
    QTest::addColumn<int>("refusal");
    QTest::newRow("the owner's private group (root's)") << 0u << int(StoreRefusal::None);
    QTest::newRow("another user's group (nogroup, nobody's)")
        << 65534u << int(StoreRefusal::FolderOpenToOthers);
}

void TestSettingsStore::groupWritableFolder()
{
    QFETCH(uint, group);
    QFETCH(int, refusal);
    if (::geteuid() != 0)
        QSKIP("the folder's group is set by root");
    TempStore temp;
    QVERIFY(temp.store().Save(Section::Config, OptDbl, QStringLiteral("0")));
    const QByteArray folder = QFile::encodeName(QFileInfo(temp.path()).absolutePath());
    QCOMPARE(::chown(folder.constData(), 0, gid_t(group)), 0);
    QCOMPARE(::chmod(folder.constData(), 0775), 0);
    SettingsStore store(temp.path());
    QCOMPARE(int(store.refusal()), refusal);
    QCOMPARE(store.Save(Section::Config, OptDbl, QStringLiteral("1")),
             refusal == int(StoreRefusal::None));
}

// A file where the store's folder should be: no store there (as on a first start, so the command
// line lists an empty roster), and a save is told as failed and leaves that file as it is.
void TestSettingsStore::fileWhereTheFolderShouldBe()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/KIRODA");
    QVERIFY(writeFile(folder, "not a folder\n"));
    SettingsStore store(folder + QStringLiteral("/KIRODA.ini"));
    QCOMPARE(store.fileCondition(), FileCondition::Readable);
    QCOMPARE(store.refusal(), StoreRefusal::None);
    Told told;
    recordFailures(store, told);
    QVERIFY(!store.Save(Section::Config, OptDbl, QStringLiteral("1")));
    QCOMPARE(told, (Told{{WriteFailure::Unwritable, SaveOrigin::Program}}));
    QCOMPARE(fileBytes(folder), QByteArray("not a folder\n"));
    QCOMPARE(filesIn(dir.path()), QStringList{QStringLiteral("KIRODA")});
}

// Another writer holds the file's record lock (as crudini does), writes a copy and renames it
// over the file, then lets go: the save waited on the file that is no longer there, so it opens
// the file again, locks that one and reads it. One new file is written, with both writers' keys.
void TestSettingsStore::fileRenamedWhileWaitedForIsLockedAnew()
{
    TempStore temp;
    QVERIFY(temp.store().Save(Section::Config, OptDbl, QStringLiteral("0")));
    const QByteArray path = QFile::encodeName(temp.path());
    int ready[2];
    QCOMPARE(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        const int fd = ::open(path.constData(), O_RDWR);
        if (fd < 0 || ::lockf(fd, F_LOCK, 0) != 0)
            ::_exit(1);
        static_cast<void>(::write(ready[1], "L", 1));
        ::usleep(300000); // the save is waiting now
        const QByteArray copy = path + ".theirs";
        const QByteArray bytes = "[Config]\nOptDbl=0\n[Theirs]\nKey=1\n";
        const int out = ::open(copy.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || ::write(out, bytes.constData(), size_t(bytes.size())) != bytes.size() ||
            ::close(out) != 0 || ::rename(copy.constData(), path.constData()) != 0)
            ::_exit(2);
        ::_exit(0); // lets go of the lock
    }
    ::close(ready[1]);
    char locked = 0;
    QCOMPARE(::read(ready[0], &locked, 1), ssize_t(1));
    ::close(ready[0]);
    fileSyncs = 0;
    const bool saved = temp.store().Save(Section::Config, OptDbl, QStringLiteral("1"));
    int status = 0;
    ::waitpid(child, &status, 0);
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    QVERIFY(saved);
    QCOMPARE(fileSyncs.load(), 1); // no new file made from the old contents and thrown away
    SettingsStore after(temp.path());
    QCOMPARE(after.Get(Section::Config, OptDbl), QStringLiteral("1"));
    QCOMPARE(after.Get(QStringLiteral("Theirs"), QStringLiteral("Key")), QStringLiteral("1"));
}

// A file or folder of another user's, or one that others may write: the store is not read and
// never written, and says why and where.
void TestSettingsStore::notTheUsersAlone_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("refusal");
    QTest::addColumn<bool>("namesFolder");
    QTest::newRow("a file of another user's")
        << u"file owner"_qs << int(StoreRefusal::FileNotOwned) << false;
    QTest::newRow("a file others may write")
        << u"file mode"_qs << int(StoreRefusal::FileOpenToOthers) << false;
    QTest::newRow("a folder of another user's")
        << u"folder owner"_qs << int(StoreRefusal::FolderNotOwned) << true;
    QTest::newRow("a folder others may write")
        << u"folder mode"_qs << int(StoreRefusal::FolderOpenToOthers) << true;
}

void TestSettingsStore::notTheUsersAlone()
{
    QFETCH(QString, kind);
    QFETCH(int, refusal);
    QFETCH(bool, namesFolder);
    if (kind.endsWith(u"owner") && ::geteuid() != 0)
        QSKIP("a file of another user's is made by root for the user nobody");
    TempStore temp;
    const QByteArray before = "[Config]\nOptDbl=0\n";
    temp.writeRaw(before);
    const QString folder = QFileInfo(temp.path()).absolutePath();
    const QByteArray target = QFile::encodeName(namesFolder ? folder : temp.path());
    if (kind.endsWith(u"owner"))
        QCOMPARE(::chown(target.constData(), Nobody, Nobody), 0);
    else
        QCOMPARE(::chmod(target.constData(), namesFolder ? 0777 : 0666), 0);
    SettingsStore store(temp.path());
    QCOMPARE(int(store.refusal()), refusal);
    QCOMPARE(store.refusedPath(), namesFolder ? folder : temp.path());
    QCOMPARE(store.fileCondition(), FileCondition::Unreadable);
    QCOMPARE(store.Get(Section::Config, OptDbl), QString());
    QVERIFY(!store.Save(Section::Config, OptDbl, QStringLiteral("1")));
    QCOMPARE(fileBytes(temp.path()), before);
    QCOMPARE(filesIn(folder), QStringList{QStringLiteral("KIRODA.ini")});
    ::chmod(QFile::encodeName(folder).constData(), 0700);
}

// A file of exactly the size limit is read; one byte more is not (notARegularFile).
void TestSettingsStore::fileAtTheSizeLimitIsRead()
{
    TempStore temp;
    QByteArray bytes = "[Config]\nOptDbl=1\n; ";
    bytes += QByteArray(IniFile::MaxFileSize - bytes.size() - 1, 'x') + '\n';
    QCOMPARE(qint64(bytes.size()), IniFile::MaxFileSize);
    temp.writeRaw(bytes);
    QCOMPARE(temp.store().fileCondition(), FileCondition::Readable);
    QCOMPARE(temp.store().Get(Section::Config, OptDbl), QStringLiteral("1"));
}

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
