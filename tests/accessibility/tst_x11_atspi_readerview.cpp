// The main window as a screen reader on the desktop gets it: over the accessibility bus (AT-SPI),
// from the registry down, as Orca walks it. The test runs on a session bus of its own (started
// for it by private-session-bus.sh), on which the accessibility bus and its registry start when
// the program asks for them; the reader's side asks from a thread of its own while the program
// answers on its user-interface thread.
#include "main_window/MainWindowFixture.h"
#include "settings_dialog/DesignTabWidget.h"
#include "settings_dialog/SETTEI.h"
#include "support/AtSpiReader.h"

#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QLabel>

using namespace AtSpi;

class TestAtSpiReaderView : public QObject
{
    Q_OBJECT
public:
    // Before the application exists: its bridge to the bus is made with it.
    static void initMain() { qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1"); }

private slots:
    void initTestCase();
    void cleanup();
    void readerViewOfTheMainWindow();
    void readerStepsASpinnerByItsArrow();

private:
    QString m_address; // of the accessibility bus
};

void TestAtSpiReaderView::initTestCase()
{
    QString why;
    m_address = Bus_Address(why);
    if (m_address.isEmpty())
        QSKIP(qPrintable(why));
}

void TestAtSpiReaderView::cleanup()
{
    QCOMPARE(Open_Windows(), QStringList());
}

void TestAtSpiReaderView::readerViewOfTheMainWindow()
{
    MainWindowFixture f;
    f.save(Section::Config, Key::Of(&LoadedSettings::OptTimer, 1), QStringLiteral("1"));
    KIRODA &w = f.start();
    QVERIFY(f.showExposed());

    QList<ReaderNode> nodes;
    const QString failure = readWindow(m_address, w.windowTitle(), nodes);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QList<ReaderNode> fields, checks, buttons, dashes;
    for (const ReaderNode &node : nodes) {
        if (node.parentRole == QLatin1String("tool bar")) {
            // Its extension button stays hidden: the toolbar is wide enough for its buttons.
            const bool button = node.role == QLatin1String("push button") ||
                                node.role == QLatin1String("check box") ||
                                node.role == QLatin1String("toggle button");
            if (button && node.has(StateShowing))
                buttons.append(node);
        } else if (node.role == QLatin1String("text"))
            fields.append(node);
        else if (node.role == QLatin1String("check box"))
            checks.append(node);
        else if (node.name == QLatin1String("-"))
            dashes.append(node);
    }
    QCOMPARE(fields.size(), 210);
    QVERIFY(allDifferentAndNamed(namesOf(fields)));
    QCOMPARE(checks.size(), 30);
    QVERIFY(allDifferentAndNamed(namesOf(checks)));
    QCOMPARE(buttons.size(), 16);
    QVERIFY(allDifferentAndNamed(namesOf(buttons)));
    QVERIFY(namesOf(fields).contains(
        QStringLiteral("Workgroup 2 3 行目 MAC アドレス 第 2 オクテット")));
    QVERIFY(namesOf(checks).contains(QStringLiteral("Workgroup 3 10 行目 電源操作対象")));
    QCOMPARE(dashes.size(), 0);
    // The armed group's timer button is the one checked.
    QStringList checked;
    for (const ReaderNode &button : buttons) {
        if (button.has(StateChecked))
            checked.append(button.name);
    }
    QCOMPARE(checked, QStringList{QStringLiteral("Workgroup 2 ﾀｲﾏｰ電源 ON")});

    // A new group name, as the settings dialog saves it, is what the reader hears next.
    f.test.roster.SetGroupName(0, QStringLiteral(" 営業部 "));
    w.Show_Group_Names();
    w.Toggle_Armed(0);
    QList<ReaderNode> renamed;
    const QString again = readWindow(m_address, w.windowTitle(), renamed);
    QVERIFY2(again.isEmpty(), qPrintable(again));
    QStringList heard, nowChecked;
    for (const ReaderNode &node : renamed) {
        heard.append(node.name);
        if (node.parentRole == QLatin1String("tool bar") && node.has(StateChecked))
            nowChecked.append(node.name);
    }
    QVERIFY(heard.contains(QStringLiteral("営業部 3 行目 コンピュータ名")));
    QVERIFY(heard.contains(QStringLiteral("営業部 電源 ON")));
    QVERIFY(!heard.contains(QStringLiteral("Workgroup 1 3 行目 コンピュータ名")));
    nowChecked.sort();
    QCOMPARE(nowChecked, (QStringList{QStringLiteral("Workgroup 2 ﾀｲﾏｰ電源 ON"),
                                      QStringLiteral("営業部 ﾀｲﾏｰ電源 ON")}));
}

// What Orca does with the settings dialog's spinner: it finds a spin button with two buttons,
// each named after the value it changes, and presses one.
void TestAtSpiReaderView::readerStepsASpinnerByItsArrow()
{
    MainWindowFixture f;
    KIRODA &w = f.start();
    QVERIFY(f.showExposed());
    w.mnuOptSettei_Click();
    SETTEI *dialog = w.windows().settingsDialog();
    QVERIFY(dialog);
    dialog->SSTab1->setCurrentIndex(SETTEI::InitialTab);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));

    QList<ReaderNode> nodes;
    QString pressName;
    bool pressed = false;
    uint spinnerRole = 0, arrowRole = 0;
    const QString failure = lookAtWindow(
        m_address, dialog->windowTitle(), [&](const BusReader &reader, const BusObject &window) {
            reader.walk(window, reader.role(window), nodes);
            if (const ReaderNode *spinner = named(nodes, QStringLiteral("第 2 グループ 分")))
                spinnerRole = reader.roleNumber(spinner->object);
            if (const ReaderNode *up = named(nodes, QStringLiteral("第 2 グループ 分 増やす"))) {
                arrowRole = reader.roleNumber(up->object);
                pressName = reader.actionDescription(up->object, 0);
                pressed = reader.doAction(up->object, 0);
            }
        });
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(spinnerRole, RoleSpinButton);
    QCOMPARE(arrowRole, RolePushButton);
    const ReaderNode *down = named(nodes, QStringLiteral("第 2 グループ 分 減らす"));
    QVERIFY(down);
    QCOMPARE(down->parentRole, QStringLiteral("spin box")); // Qt's name of the spin button role
    QVERIFY(named(nodes, QStringLiteral("第 2 グループ 分、00")));
    QCOMPARE(pressName, QStringLiteral("増やす"));
    QVERIFY(pressed);
    QTRY_COMPARE(dialog->Label4[1]->text(), QStringLiteral("01"));
    QCOMPARE(dialog->Label4[0]->text(), QStringLiteral("00"));
}

QTEST_MAIN(TestAtSpiReaderView)
#include "tst_x11_atspi_readerview.moc"
