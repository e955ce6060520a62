// The start-up sequence: the logo option decides the splash; the rest is read after it.
#include "main_window/KIRODA.h"
#include "ProgramStart.h"
#include "settings/SettingsTable.h"
#include "support/OpenWindows.h"
#include "support/TestContext.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

class TestProgramStart : public QObject
{
    Q_OBJECT
private slots:
    void logoOption_data();
    void logoOption();
    void unreadableStoreIsReportedAndKept();
    void unwritableStoreIsReportedOnce();
    void cleanup();
};

void TestProgramStart::logoOption_data()
{
    QTest::addColumn<QString>("stored"); // null: the key is missing
    QTest::addColumn<bool>("splash");
    QTest::addColumn<QString>("afterwards");
    QTest::newRow("0: no splash") << QStringLiteral("0") << false << QStringLiteral("0");
    QTest::newRow("2: no splash, kept") << QStringLiteral("2") << false << QStringLiteral("2");
    QTest::newRow("missing: 1 written, splash") << QString() << true << QStringLiteral("1");
}

void TestProgramStart::logoOption()
{
    QFETCH(QString, stored);
    QFETCH(bool, splash);
    QFETCH(QString, afterwards);
    TestContext t;
    if (!stored.isNull())
        t.temp.store().Save(Section::Config, QStringLiteral("OptLogo"), stored);

    // What the splash saw of the store: the rest of the keys are read only after it closes.
    bool splashSeen = false;
    QString dblWhileSplash = QStringLiteral("unset");
    QTimer probe;
    probe.setInterval(50);
    connect(&probe, &QTimer::timeout, this, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal->objectName() == QLatin1String("INITDISP") && !splashSeen) {
            splashSeen = true;
            dblWhileSplash = t.temp.valueOnDisk(Section::Config, QStringLiteral("OptDbl"));
        }
    });
    probe.start();
    QElapsedTimer elapsed;
    elapsed.start();
    KIRODA *window = Program_Start(t.context);
    probe.stop();

    QCOMPARE(splashSeen, splash);
    if (splash) {
        QVERIFY(elapsed.elapsed() >= 5000);
        QCOMPARE(dblWhileSplash, QString()); // not yet written while the splash shows
    }
    QVERIFY(window->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("Kiroda for Windows"));
    QCOMPARE(t.temp.valueOnDisk(Section::Config, QStringLiteral("OptLogo")), afterwards);
    QCOMPARE(t.temp.valueOnDisk(Section::Config, QStringLiteral("OptDbl")), QStringLiteral("0"));
    window->close();
}

void TestProgramStart::unreadableStoreIsReportedAndKept()
{
    TestContext t;
    t.temp.writeRaw("[Config]\nOptLogo=0\n[Computer_Name\nOptCompName(0)=PC-A\n");
    t.context.store = &t.temp.store();
    KIRODA *window = Program_Start(t.context);
    QVERIFY(!t.context.store->unreadableCopyPath().isEmpty());
    QCOMPARE(t.boxes.shown().size(), 1);
    QVERIFY(t.boxes.texts().first().contains(
        QFileInfo(t.context.store->unreadableCopyPath()).fileName()));
    QCOMPARE(t.boxes.shown().first().request.title, QStringLiteral("設定確認"));
    window->close();
}

void TestProgramStart::unwritableStoreIsReportedOnce()
{
    TestContext t;
    QTemporaryDir dir;
    QFile blocker(dir.path() + QStringLiteral("/KIRODA")); // the store's folder is a file
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    SettingsStore store(dir.path() + QStringLiteral("/KIRODA/KIRODA.ini"));
    t.context.store = &store;
    KIRODA *window = Program_Start(t.context); // the splash shows: OptLogo "1" in memory
    QCOMPARE(t.boxes.shown().size(), 1);       // once, although every default failed to be written
    QCOMPARE(t.boxes.shown().first().request.title, QStringLiteral("保存確認"));
    QVERIFY(t.boxes.texts().first().startsWith(QStringLiteral("設定を保存できませんでした。　")));
    QCOMPARE(t.settings.F_Width, QStringLiteral("10995")); // carries on with the values in memory
    QVERIFY(window->isVisible());
    window->close();
}

void TestProgramStart::cleanup()
{
    QTRY_COMPARE(Open_Windows(), QStringList());
}

QTEST_MAIN(TestProgramStart)
#include "tst_programstart.moc"
