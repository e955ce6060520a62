// The start-up sequence: the logo option decides the splash; the rest is read after it.
#include "main_window/KIRODA.h"
#include "main_window/MainActions.h"
#include "ProgramStart.h"
#include "settings/SettingsTable.h"
#include "settings_dialog/SETTEI.h"
#include "support/OpenWindows.h"
#include "support/TestContext.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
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
    void userSavesAreToldEveryTimeProgramSavesOnce();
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
    t.temp.writeRaw(
        "[Config]\nOptLogo=0\n[Computer_Name]\nOptCompName(0)=\x91\x8d\x96\xb1\n"); // Shift-JIS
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

// The store becomes unwritable while the program runs. Each command of the user's that saves
// says that it failed, every time; the program's own writes (the position before the exit
// question, the disarming after a scheduled firing) say it once in the run.
void TestProgramStart::userSavesAreToldEveryTimeProgramSavesOnce()
{
    TestContext t;
    t.temp.store().Save(Section::Config, QStringLiteral("OptLogo"), QStringLiteral("0"));
    t.temp.store().Save(Section::Config, Key::Of(&LoadedSettings::OptTimer, 1),
                        QStringLiteral("1"));
    t.temp.store().Save(Section::Config, Key::Of(&LoadedSettings::OptHiduke, 1),
                        QStringLiteral("2007/03/13"));
    t.temp.store().Save(Section::Config, Key::Of(&LoadedSettings::OptTime, 2),
                        QStringLiteral("10"));
    t.temp.store().Save(Section::Config, Key::Of(&LoadedSettings::OptTime, 3),
                        QStringLiteral("05"));
    t.context.store = &t.temp.reopen();
    KIRODA *window = Program_Start(t.context);
    QVERIFY(t.boxes.shown().isEmpty());
    const QString folder = t.temp.dirPath() + QStringLiteral("/KIRODA");
    QVERIFY(QDir().rename(folder, folder + QStringLiteral(".away")));
    QFile blocker(folder); // the store's folder is a file now: nobody can write there
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    int ended = 0;
    window->endProcess = [&ended] {
        ++ended;
    };
    QStringList steps;
    QString unwritableText;
    // answers: to the boxes in the order they come (OK when none is left).
    const auto step = [&](const QString &name, const QList<BoxAnswer> &answers,
                          const std::function<void()> &command) {
        t.boxes.clear();
        for (BoxAnswer answer : answers)
            t.boxes.setNextAnswer(answer);
        command();
        QStringList titles;
        for (const ScriptedMessageBoxes::Shown &box : t.boxes.shown()) {
            titles << box.request.title;
            if (box.request.title == u"保存確認")
                unwritableText = box.request.text;
        }
        steps << name + QStringLiteral(": ") + titles.join(QStringLiteral(", "));
    };
    const auto trigger = [window](const char *name) {
        return [window, name] {
            window->findChild<QAction *>(QLatin1String(name))->trigger();
        };
    };
    const auto settingsButton = [window](int i) {
        return [window, i] {
            window->mnuOptSettei_Click();
            window->windows().settingsDialog()->Command1[i]->click();
        };
    };
    // The position is written before the exit question: its box comes first.
    step(QStringLiteral("exit, cancelled"), {BoxAnswer::Ok, BoxAnswer::Cancel},
         trigger("mnuFileEnd"));
    step(QStringLiteral("save"), {}, trigger("mnuFileSave"));
    QCOMPARE(unwritableText,
             QStringLiteral("設定を保存できませんでした。　\n「%1」に書き込めません。　")
                 .arg(QDir::toNativeSeparators(t.temp.path())));
    step(QStringLiteral("save"), {}, trigger("mnuFileSave"));
    step(QStringLiteral("arm group 1"), {}, trigger("mnuFileTimerCompOn1"));
    step(QStringLiteral("disarm group 1"), {}, trigger("mnuFileTimerCompOn1"));
    step(QStringLiteral("settings, apply"), {}, settingsButton(2));
    step(QStringLiteral("settings, OK"), {}, settingsButton(0));
    step(QStringLiteral("exit, cancelled"), {BoxAnswer::Cancel}, trigger("mnuFileEnd"));
    step(QStringLiteral("group 2 fired"), {}, [&] {
        t.clock.set(QDateTime(QDate(2007, 3, 13), QTime(10, 5, 20)));
        window->Timer1_Timer();
    });
    QCOMPARE(steps, (QStringList{
                        QStringLiteral("exit, cancelled: 保存確認, 終了確認"),
                        QStringLiteral("save: 保存確認"),
                        QStringLiteral("save: 保存確認"),
                        QStringLiteral("arm group 1: 保存確認"),
                        QStringLiteral("disarm group 1: 保存確認"),
                        QStringLiteral("settings, apply: 保存確認"),
                        QStringLiteral("settings, OK: 保存確認"),
                        QStringLiteral("exit, cancelled: 終了確認"),
                        QStringLiteral("group 2 fired: 設定確認, 電源ON 確認"),
                    }));
    QCOMPARE(ended, 0);
    QVERIFY(QFile::remove(folder));
    QVERIFY(QDir().rename(folder + QStringLiteral(".away"), folder));
    window->close();
}

void TestProgramStart::cleanup()
{
    QTRY_COMPARE(Open_Windows(), QStringList());
}

QTEST_MAIN(TestProgramStart)
#include "tst_programstart.moc"
