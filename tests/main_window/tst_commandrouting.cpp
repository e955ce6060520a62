// The toolbar's one click handler and the menu items: each toolbar position runs the command of
// the command table, exactly as its menu item does; separators do nothing.
#include "MainWindowFixture.h"
#include "settings/SettingsTable.h"

#include "support/RecordingHelpViewer.h"

#include <QClipboard>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>

namespace {
// A window with slots 0, 5, 15 and 25 ticked, an unsaved name in slot 0, and a help viewer.
struct RoutingFixture
{
    // The ticked slots cover the three groups of ten unevenly: 0 and 5 in group 1, 15 in group 2,
    // 25 in group 3. Each wake command thus leaves its own list of sent slots. The slots and the
    // help viewer must be in place before start(), which reads the settings and builds the window.
    RoutingFixture()
    {
        for (int i : {0, 5, 15, 25})
            f.saveSlot(i, true, QStringLiteral("PC-%1").arg(i));
        f.test.context.help = &help;
        f.start();
        // Changed in the box only; the store still holds PC-0. The name "edited" on disk therefore
        // proves that a command saved the roster.
        f.window->Text1[0]->setText(QStringLiteral("edited"));
    }

    // Everything a user or a peer could see change, in one list.
    QStringList effects()
    {
        QStringList seen;
        const QList<int> sent = f.sentSlots();
        if (!sent.isEmpty()) {
            QStringList numbers;
            for (int slot : sent)
                numbers << QString::number(slot);
            seen << QStringLiteral("sent ") + numbers.join(QLatin1Char(','));
        }
        if (f.test.temp.valueOnDisk(Section::Computer_Name, Key::Of(&LoadedSettings::OptCompName,
                                                                    0)) == QLatin1String("edited"))
            seen << QStringLiteral("roster saved");
        // A group's timer state lives in four places: the store, the settings in memory, the menu
        // mark and the toolbar button. The buttons of groups 1 to 3 stand at positions 7, 9 and
        // 11, hence 7 + 2 * g.
        for (int g = 0; g < 3; ++g) {
            const QString onDisk =
                f.test.temp.valueOnDisk(Section::Config, Key::Of(&LoadedSettings::OptTimer, g));
            const bool mark = f.window->actions().mnuFileTimerCompOn[g]->isChecked();
            const bool pressed = f.window->Toolbar1Button(7 + 2 * g)->isChecked();
            // One place out of four is enough to report the group, so a half-armed group shows up
            // too, for example as "store 1, memory 1, mark 0, pressed 1", and does not match the
            // expected row.
            if (onDisk != QLatin1String("0") || mark || pressed ||
                f.test.settings.OptTimer[g] != QLatin1String("0"))
                seen << QStringLiteral("group %1 armed: store %2, memory %3, mark %4, pressed %5")
                            .arg(g + 1)
                            .arg(onDisk, f.test.settings.OptTimer[g])
                            .arg(mark)
                            .arg(pressed);
        }
        for (const QString &text : f.test.boxes.texts())
            seen << QStringLiteral("box ") + text;
        for (const QString &call : help.described())
            seen << QStringLiteral("help ") + call;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            // Hidden top-level widgets are skipped, as is the main window, which is there from the
            // start.
            if (w->isVisible() && w != f.window.get())
                seen << QStringLiteral("window ") + w->objectName();
        }
        return seen;
    }
    // Closes what a command opened, such as the settings dialog, so that cleanup() finds no window
    // left over.
    void closeOthers()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && w != f.window.get())
                w->close();
        }
    }

    MainWindowFixture f;
    RecordingHelpViewer help;
};
} // namespace

class TestCommandRouting : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void toolbarPosition_data();
    void toolbarPosition();
    void buttonRunsWhatItsMenuItemRuns_data();
    void buttonRunsWhatItsMenuItemRuns();
    void pressedStateOnlyTheProgramSets();
    void menuCaptionsAndShortcuts_data();
    void menuCaptionsAndShortcuts();
    void shortcutsWinOverTheFocusedBox_data();
    void shortcutsWinOverTheFocusedBox();
    void clipboardKeysBelongToTheMenu_data();
    void clipboardKeysBelongToTheMenu();
};

void TestCommandRouting::cleanup()
{
    // Retried, because a window may take a few turns of the event loop to go.
    QTRY_COMPARE(Open_Windows(), QStringList());
}

void TestCommandRouting::toolbarPosition_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QStringList>("effects");
    const QStringList nothing;
    // Besides the separators, the rows below try positions off both ends of the toolbar, 0, 24 and
    // -7, which the handler must ignore.
    for (int separator : {1, 3, 5, 12, 16, 19, 21})
        QTest::addRow("separator %d does nothing", separator) << separator << nothing;
    QTest::newRow("position 0 does nothing") << 0 << nothing;
    QTest::newRow("position 24 does nothing") << 24 << nothing;
    QTest::newRow("position -7 does nothing") << -7 << nothing;
    QTest::newRow("2 saves the roster as shown") << 2 << QStringList{"roster saved"};
    QTest::newRow("4 wakes all ticked") << 4 << QStringList{"sent 0,5,15,25"};
    QTest::newRow("6 wakes group 1") << 6 << QStringList{"sent 0,5"};
    QTest::newRow("8 wakes group 2") << 8 << QStringList{"sent 15"};
    QTest::newRow("10 wakes group 3") << 10 << QStringList{"sent 25"};
    // The arming rows expect all four places to change together; the wake rows above expect
    // datagrams and no armed group.
    QTest::newRow("7 arms group 1")
        << 7 << QStringList{"group 1 armed: store 1, memory 1, mark 1, pressed 1"};
    QTest::newRow("9 arms group 2")
        << 9 << QStringList{"group 2 armed: store 1, memory 1, mark 1, pressed 1"};
    QTest::newRow("11 arms group 3")
        << 11 << QStringList{"group 3 armed: store 1, memory 1, mark 1, pressed 1"};
    QTest::newRow("20 opens the settings dialog") << 20 << QStringList{"window SETTEI"};
    QTest::newRow("23 opens the help contents, never the index")
        << 23 << QStringList{"help contents"};
}

// A click on the button itself, or on the position through the handler where there is none.
void TestCommandRouting::toolbarPosition()
{
    QFETCH(int, position);
    QFETCH(QStringList, effects);
    RoutingFixture r;
    KIRODA &w = *r.f.window;
    QVERIFY(r.f.showExposed());
    // A fresh window must show no effects, or an effect found later could not be put down to the
    // click.
    const QStringList before = r.effects();
    QVERIFY2(before.isEmpty(), qPrintable(before.join(QLatin1Char('\n'))));

    // Three cases follow. A real button is clicked through its widget. A separator's widget is not
    // a QToolButton, so the cast gives null; it is clicked and the handler is called as well. A
    // position without an action gets the handler call alone.
    QAction *button = w.Toolbar1Button(position);
    auto *widget =
        button ? qobject_cast<QToolButton *>(w.Toolbar1->widgetForAction(button)) : nullptr;
    if (widget) {
        QTest::mouseClick(widget, Qt::LeftButton);
    } else {
        if (button) // a separator
            QTest::mouseClick(w.Toolbar1->widgetForAction(button), Qt::LeftButton);
        w.Toolbar1_ButtonClick(position);
    }
    QCOMPARE(r.effects(), effects);
    r.closeOthers();
    w.close();
}

void TestCommandRouting::buttonRunsWhatItsMenuItemRuns_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("menuItem");
    QTest::newRow("2 save") << 2 << "mnuFileSave";
    QTest::newRow("4 all on") << 4 << "mnuFileCompOn";
    QTest::newRow("6 group 1 on") << 6 << "mnuFileCompOn1";
    QTest::newRow("7 group 1 timer") << 7 << "mnuFileTimerCompOn1";
    QTest::newRow("8 group 2 on") << 8 << "mnuFileCompOn2";
    QTest::newRow("9 group 2 timer") << 9 << "mnuFileTimerCompOn2";
    QTest::newRow("10 group 3 on") << 10 << "mnuFileCompOn3";
    QTest::newRow("11 group 3 timer") << 11 << "mnuFileTimerCompOn3";
    QTest::newRow("20 settings") << 20 << "mnuOptSettei";
    QTest::newRow("23 help contents") << 23 << "mnuHelpContents_KeyWord_1";
}

// Runs the two ways in separate fixtures. The timer commands toggle, so in a shared window the
// button would arm group 1 and the menu item would disarm it again. The inner block ends the first
// fixture before the second starts, since effects() would list a first main window still on
// screen.
void TestCommandRouting::buttonRunsWhatItsMenuItemRuns()
{
    QFETCH(int, position);
    QFETCH(QString, menuItem);
    QStringList byButton;
    {
        RoutingFixture r;
        QVERIFY(r.f.showExposed());
        r.f.window->Toolbar1Button(position)->trigger();
        byButton = r.effects();
        r.closeOthers();
        r.f.window->close();
    }
    RoutingFixture r;
    QVERIFY(r.f.showExposed());
    QVERIFY(r.f.trigger(menuItem));
    // Without this check, a button and a menu item that both did nothing would count as equal.
    QVERIFY(!byButton.isEmpty());
    QCOMPARE(r.effects(), byButton);
    r.closeOthers();
    r.f.window->close();
}

// A click on button 7 arms and a second one disarms; the button never flips by itself, and the
// menu item and the button always show the same state.
void TestCommandRouting::pressedStateOnlyTheProgramSets()
{
    RoutingFixture r;
    KIRODA &w = *r.f.window;
    QVERIFY(r.f.showExposed());
    auto *button = qobject_cast<QToolButton *>(w.Toolbar1->widgetForAction(w.Toolbar1Button(7)));
    QVERIFY(button);
    QList<bool> states;
    QTest::mouseClick(button, Qt::LeftButton);
    states << button->isChecked() << w.actions().mnuFileTimerCompOn[0]->isChecked();
    QVERIFY(r.f.trigger(QStringLiteral("mnuFileTimerCompOn1")));
    states << button->isChecked() << w.actions().mnuFileTimerCompOn[0]->isChecked();
    QVERIFY(r.f.trigger(QStringLiteral("mnuFileTimerCompOn1")));
    states << button->isChecked() << w.actions().mnuFileTimerCompOn[0]->isChecked();
    QCOMPARE(states, (QList<bool>{true, true, false, false, true, true}));
    // The last toggle armed the group, so the store must hold 1 again, not the 0 of the step
    // before.
    QCOMPARE(r.f.test.temp.valueOnDisk(Section::Config, Key::Of(&LoadedSettings::OptTimer, 0)),
             QStringLiteral("1"));
    w.close();
}

void TestCommandRouting::menuCaptionsAndShortcuts_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QKeySequence>("shortcut");
    // An empty sequence, equal to the shortcut of an action that has none, so these rows also fail
    // if a shortcut is added.
    const QKeySequence none;
    QTest::newRow("file") << "mnuFile"
                          << "ﾌｧｲﾙ(&F)" << none;
    QTest::newRow("save") << "mnuFileSave"
                          << "保存(&S)" << QKeySequence(Qt::CTRL | Qt::Key_S);
    QTest::newRow("all on") << "mnuFileCompOn"
                            << "全ての電源 ON(&O)" << QKeySequence(Qt::CTRL | Qt::Key_O);
    QTest::newRow("group 3 on") << "mnuFileCompOn3"
                                << "電源 ON(&D)" << none;
    QTest::newRow("group 2 timer") << "mnuFileTimerCompOn2"
                                   << "ﾀｲﾏｰ電源 ON(&T)" << none;
    QTest::newRow("exit") << "mnuFileEnd"
                          << "Kiroda の終了(&X)..." << none;
    QTest::newRow("edit") << "mnuEdit"
                          << "編集(&E)" << none;
    QTest::newRow("cut") << "mnuEditCutCopyPaste_0"
                         << "切り取り(&T)" << QKeySequence(Qt::CTRL | Qt::Key_X);
    QTest::newRow("copy") << "mnuEditCutCopyPaste_1"
                          << "ｺﾋﾟｰ(&C)" << QKeySequence(Qt::CTRL | Qt::Key_C);
    QTest::newRow("paste") << "mnuEditCutCopyPaste_2"
                           << "貼り付け(&P)" << QKeySequence(Qt::CTRL | Qt::Key_V);
    QTest::newRow("delete") << "mnuEditDelete"
                            << "削除(&D)..." << QKeySequence(Qt::CTRL | Qt::Key_D);
    QTest::newRow("delete all") << "mnuEditAllDelete"
                                << "全削除(&A)..." << none;
    QTest::newRow("options") << "mnuOption"
                             << "ｵﾌﾟｼｮﾝ(&O)" << none;
    QTest::newRow("settings") << "mnuOptSettei"
                              << "各種設定(&K)" << QKeySequence(Qt::CTRL | Qt::Key_K);
    QTest::newRow("network") << "mnuOptMAC_Address"
                             << "ﾈｯﾄﾜｰｸ情報確認(&N)" << none;
    QTest::newRow("help") << "mnuHelp"
                          << "ﾍﾙﾌﾟ(&H)" << none;
    QTest::newRow("help index") << "mnuHelpContents_KeyWord_0"
                                << "ﾄﾋﾟｯｸによる検索(&H)" << QKeySequence(Qt::Key_F1);
    QTest::newRow("help contents") << "mnuHelpContents_KeyWord_1"
                                   << "目次(&C)" << none;
    QTest::newRow("about") << "mnuHelpAbout"
                           << "ﾊﾞｰｼﾞｮﾝ情報(&A)..." << none;
}

void TestCommandRouting::menuCaptionsAndShortcuts()
{
    QFETCH(QString, item);
    QFETCH(QString, caption);
    QFETCH(QKeySequence, shortcut);
    MainWindowFixture f;
    // The window is not shown: captions and shortcuts can be read from the actions as soon as they
    // exist.
    f.start();
    QAction *action = f.find<QAction>(item);
    QVERIFY(action);
    QCOMPARE(action->text(), caption);
    QCOMPARE(action->shortcut(), shortcut);
    // Only the timer items carry a mark, so the expected value comes from the name's prefix and
    // needs no column of its own.
    QCOMPARE(action->isCheckable(), item.startsWith(QLatin1String("mnuFileTimerCompOn")));
}

void TestCommandRouting::shortcutsWinOverTheFocusedBox_data()
{
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QStringList>("effects");
    QTest::newRow("Ctrl+S saves") << QKeySequence(Qt::CTRL | Qt::Key_S)
                                  << QStringList{"roster saved"};
    QTest::newRow("Ctrl+O wakes all")
        << QKeySequence(Qt::CTRL | Qt::Key_O) << QStringList{"sent 0,5,15,25"};
    QTest::newRow("Ctrl+K opens the settings")
        << QKeySequence(Qt::CTRL | Qt::Key_K) << QStringList{"window SETTEI"};
    // F1 asks for the index, whereas toolbar position 23 asks for the contents.
    QTest::newRow("F1 opens the help index")
        << QKeySequence(Qt::Key_F1) << QStringList{"help index"};
}

// With the focus in an octet box, the menu's shortcut runs, not the box's own key handling.
void TestCommandRouting::shortcutsWinOverTheFocusedBox()
{
    QFETCH(QKeySequence, keys);
    QFETCH(QStringList, effects);
    RoutingFixture r;
    KIRODA &w = *r.f.window;
    // Shortcuts and focus need an active window; being exposed is not enough here.
    QVERIFY(r.f.showActive());
    w.Text4[7]->setFocus();
    // Sent to the native window instead of the box, so the keys pass through Qt's shortcut
    // handling before the focused widget gets them, as real typing does.
    QTest::keySequence(w.windowHandle(), keys);
    QCOMPARE(r.effects(), effects);
    r.closeOthers();
    w.close();
}

void TestCommandRouting::clipboardKeysBelongToTheMenu_data()
{
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("clipboard"); // afterwards
    // The clipboard keeps the text that the test put there, since pasting only reads it.
    QTest::newRow("Ctrl+V does not paste into the octet box")
        << QKeySequence(Qt::CTRL | Qt::Key_V) << QStringLiteral("zz");
    // The empty selection of the empty name box of row 0, not the octet box's "22".
    QTest::newRow("Ctrl+X does not cut from the octet box")
        << QKeySequence(Qt::CTRL | Qt::Key_X) << QString();
}

// Cut, copy and paste are the menu's commands on the current row's name box: the focused octet
// box does not handle the keys itself.
void TestCommandRouting::clipboardKeysBelongToTheMenu()
{
    QFETCH(QKeySequence, keys);
    QFETCH(QString, clipboard);
    RoutingFixture r;
    KIRODA &w = *r.f.window;
    QVERIFY(r.f.showActive());
    // Set after the start and just before the keys, so that the clipboard has a known content
    // whatever earlier tests left in it.
    QApplication::clipboard()->setText(QStringLiteral("zz"));
    w.Text4[5]->setFocus();
    // With the whole text selected, a cut handled by the box itself could not go unnoticed: it
    // would empty the box and put 22 on the clipboard. The box shows 22 because that is the third
    // octet of the addresses the fixture saves.
    w.Text4[5]->selectAll();
    // Proves the selection was really there; without one, the box would have nothing to cut and
    // the test would pass for the wrong reason.
    QCOMPARE(w.Text4[5]->selectedText(), QStringLiteral("22"));
    QTest::keySequence(w.windowHandle(), keys);
    QCOMPARE(w.Text4[5]->text(), QStringLiteral("22"));
    QCOMPARE(QApplication::clipboard()->text(), clipboard);
    w.close();
}

QTEST_MAIN(TestCommandRouting)
#include "tst_commandrouting.moc"
