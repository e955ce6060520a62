// The INI store: exact round trips of texts, key names on disk, batches, broken files.
#include "settings/SettingsTable.h"
#include "support/TempStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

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
};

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
    QVERIFY(temp.readRaw().contains("OptMAC_Add%283%2C17%29=5"));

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
    // A section header without its closing bracket makes the file unreadable to QSettings.
    const QByteArray broken = "[Computer_Name]\nOptCompName(0)=PC-A\n[Config\n"
                              "[Config]\nOptLogo=0\n";
    temp.writeRaw(broken);
    SettingsStore &store = temp.reopen();
    if (store.unreadableCopyPath().isEmpty())
        QSKIP("this Qt reads the broken file without a format error");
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
    store.setWriteFailureHandler(
        [&told](WriteFailure failure, SaveOrigin origin) { told.append({failure, origin}); });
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

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
