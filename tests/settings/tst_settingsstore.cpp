// The INI store: exact round trips of texts, key names on disk, batches, what the start finds in
// the file (not UTF-8, unreadable), the result of every write (unwritable, busy, a rename that
// fails), the write lock, and the copies aside.
#include "settings/SettingsTable.h"
#include "support/TempStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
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
    QTest::addColumn<int>("holdMs");      // how long another writer holds it; -1: nobody does
    QTest::addColumn<bool>("oldLockFile"); // a lock file of an older version's lies there
    QTest::addColumn<bool>("throughLink"); // the store is a link; the lock is taken by the real path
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

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
