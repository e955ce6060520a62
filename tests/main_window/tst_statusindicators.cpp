// The Caps Lock and insert indicators of the status bar (panels 2 and 3), from the start and
// after every toggle. Offscreen the keyboard state follows the Caps Lock presses it sees.
#include "MainWindowFixture.h"

#include "platform/KeyboardState.h"
#include "system/SystemProbes.h"

#include <QLabel>
#include <QLineEdit>
#include <QWindow>

class TestStatusIndicators : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void trackedState();
    void indicators_data();
    void indicators();
    void panelsAtStart();
};

void TestStatusIndicators::cleanup()
{
    QCOMPARE(Open_Windows(), QStringList());
}

void TestStatusIndicators::trackedState()
{
    TrackedKeyboardState state;
    QList<bool> seen{state.capsLockOn()};
    for (int key :
         {int(Qt::Key_A), int(Qt::Key_CapsLock), int(Qt::Key_Insert), int(Qt::Key_CapsLock)}) {
        state.noteKeyPress(key);
        seen << state.capsLockOn();
    }
    QCOMPARE(seen, (QList<bool>{false, false, true, true, false}));
}

void TestStatusIndicators::indicators_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QStringList>("panels"); // "panel 2|panel 3" after each key
    const auto caps = int(Qt::Key_CapsLock);
    const auto ins = int(Qt::Key_Insert);
    QTest::newRow("Caps Lock on and off")
        << QList<int>{caps, caps} << QStringList{"CAPS|INS", "|INS"};
    QTest::newRow("Insert off and on") << QList<int>{ins, ins} << QStringList{"|", "|INS"};
    QTest::newRow("both, interleaved") << QList<int>{caps, ins, int(Qt::Key_A), caps, ins}
                                       << QStringList{"CAPS|INS", "CAPS|", "CAPS|", "|", "|INS"};
}

// Keys typed into a box of the window, as they come from the keyboard: through its window.
void TestStatusIndicators::indicators()
{
    QFETCH(QList<int>, keys);
    QFETCH(QStringList, panels);
    MainWindowFixture f;
    KIRODA &w = f.start();
    QVERIFY(f.showActive());
    w.Text1[6]->setFocus();
    QStringList seen;
    for (int key : keys) {
        QTest::keyClick(w.windowHandle(), Qt::Key(key));
        seen << w.StatusPanel(2)->text() + QLatin1Char('|') + w.StatusPanel(3)->text();
    }
    QCOMPARE(seen, panels);
    QVERIFY(w.insertMode() == w.StatusPanel(3)->text().contains(QLatin1String("INS")));
    QCOMPARE(w.Text1[6]->text(), keys.contains(int(Qt::Key_A)) ? QStringLiteral("a") : QString());
    w.close();
}

void TestStatusIndicators::panelsAtStart()
{
    MainWindowFixture f;
    Make_Date_Time_Strings(f.test.clock); // as the start-up does: 2007/03/13 10:05:20
    KIRODA &w = f.start();
    QVERIFY(w.insertMode());
    QCOMPARE(w.StatusPanel(1)->text(), QString());
    QCOMPARE(w.StatusPanel(2)->text(), QString());
    QCOMPARE(w.StatusPanel(3)->text(), QStringLiteral("INS"));
    QCOMPARE(w.StatusPanel(4)->text(), QStringLiteral("2007/03/13"));
    QCOMPARE(w.StatusPanel(5)->text(), QLocale().amText() + QStringLiteral(" 10:05"));
    QCOMPARE(w.StatusPanel(0), nullptr);
    QCOMPARE(w.StatusPanel(6), nullptr);
}

QTEST_MAIN(TestStatusIndicators)
#include "tst_statusindicators.moc"
