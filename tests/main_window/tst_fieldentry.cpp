// The row fields as the user works in them: focus colours, the current row T_Index, Enter that
// walks the tab order, the octet boxes' two characters, composed input refused, the name hints
// and the Tag taken at a press.
#include "MainWindowFixture.h"
#include "settings/SettingsTable.h"

#include <QCheckBox>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

class TestFieldEntry : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void focusColours();
    void currentRowAfterLoad_data();
    void currentRowAfterLoad();
    void currentRowByFocusAndClick();
    void windowOpensOnTheFirstName_data();
    void windowOpensOnTheFirstName();
    void currentRowWhenTheFocusComesBack_data();
    void currentRowWhenTheFocusComesBack();
    void enterWalksTheTabOrder_data();
    void enterWalksTheTabOrder();
    void octetHoldsTwoCharacters_data();
    void octetHoldsTwoCharacters();
    void octetKeepsWhatIsTyped_data();
    void octetKeepsWhatIsTyped();
    void nameHasNoLengthLimit();
    void composedTextRefused();
    void nameHints_data();
    void nameHints();
    void hintOfADeletedName();
    void tagTakenAtPress();
    void doubleClickSelectsAWord();
};

namespace {
// Black on white while another control has the focus (Shows_Focused: white on black).
bool showsUnfocused(const QLineEdit *box)
{
    return box->palette().color(QPalette::Base) == QColor(Qt::white) &&
           box->palette().color(QPalette::Text) == QColor(Qt::black);
}

// The pointer moving over a widget with no button held, as the platform reports it.
void hover(QWidget *widget)
{
    const QPoint pos = widget->rect().center();
    QMouseEvent move(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

void sendCommit(QWidget *box, const QString &commit)
{
    QInputMethodEvent event(QString(), {});
    event.setCommitString(commit);
    QApplication::sendEvent(box, &event);
}
} // namespace

void TestFieldEntry::cleanup()
{
    QCOMPARE(Open_Windows(), QStringList());
}

void TestFieldEntry::focusColours()
{
    MainWindowFixture f;
    KIRODA &w = f.start();
    QVERIFY(f.showActive());
    // The window opens with the focus in the first name box.
    QVERIFY(Shows_Focused(w.Text1[0]));
    QVERIFY(showsUnfocused(w.Text4[0]));
    QVERIFY(showsUnfocused(w.Text1[17]));
    QVERIFY(showsUnfocused(w.Text4[17]));
    w.Text1[17]->setFocus(Qt::TabFocusReason);
    QVERIFY(showsUnfocused(w.Text1[0]));
    QVERIFY(Shows_Focused(w.Text1[17]));
    QVERIFY(showsUnfocused(w.Text2[17]));

    // On to an octet box of the same row: the name goes back to black on white.
    QTest::keyClick(w.Text1[17], Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.Text2[17]);
    QVERIFY(showsUnfocused(w.Text1[17]));
    QVERIFY(Shows_Focused(w.Text2[17]));

    // An open menu leaves the focus where it is.
    QFocusEvent toMenu(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(w.Text2[17], &toMenu);
    QVERIFY(Shows_Focused(w.Text2[17]));

    // A check box takes the focus: no box is white on black any more.
    w.Check1[18]->setFocus(Qt::TabFocusReason);
    QVERIFY(showsUnfocused(w.Text2[17]));
    for (int i = 0; i < 30; ++i) {
        QVERIFY(!Shows_Focused(w.Text1[i]));
        for (int j = 0; j < 6; ++j)
            QVERIFY(!Shows_Focused(w.Octet[j][i]));
    }
}

void TestFieldEntry::currentRowAfterLoad_data()
{
    QTest::addColumn<QList<int>>("ticked");
    QTest::addColumn<int>("current");
    QTest::newRow("nothing ticked: row 0") << QList<int>{} << 0;
    QTest::newRow("rows 2, 5 and 17 ticked: the highest") << QList<int>{2, 5, 17} << 17;
    QTest::newRow("only row 0 ticked") << QList<int>{0} << 0;
    QTest::newRow("last row ticked") << QList<int>{4, 29} << 29;
}

// The load ticks the boxes as a click would, so each ticked row was the current row in turn.
void TestFieldEntry::currentRowAfterLoad()
{
    QFETCH(QList<int>, ticked);
    QFETCH(int, current);
    MainWindowFixture f;
    for (int i : ticked)
        f.saveSlot(i, true, QStringLiteral("PC-%1").arg(i));
    f.saveSlot(27, false, QStringLiteral("unticked"));
    KIRODA &w = f.start();
    QCOMPARE(w.T_Index(), qint16(current));
}

void TestFieldEntry::currentRowByFocusAndClick()
{
    MainWindowFixture f;
    KIRODA &w = f.start();
    QVERIFY(f.showActive());

    w.Text1[3]->setFocus(Qt::TabFocusReason);
    QCOMPARE(w.T_Index(), qint16(3));
    // An octet box of another row leaves the current row where it was.
    QTest::mouseClick(w.Text4[7], Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), w.Text4[7]);
    QCOMPARE(w.T_Index(), qint16(3));
    QTest::keyClick(w.Text4[7], Qt::Key_Tab);
    QCOMPARE(w.T_Index(), qint16(3));

    // A click on a check box, without any name box of that row focused.
    QTest::mouseClick(w.Check1[12], Qt::LeftButton);
    QVERIFY(w.Check1[12]->isChecked());
    QCOMPARE(w.T_Index(), qint16(12));
    // Unticking it again is a change too; a change by the program counts as well.
    w.Text1[1]->setFocus(Qt::TabFocusReason);
    QTest::mouseClick(w.Check1[12], Qt::LeftButton);
    QCOMPARE(w.T_Index(), qint16(12));
    w.Check1[25]->setChecked(true);
    QCOMPARE(w.T_Index(), qint16(25));
    // Focus on a name box by Tab from the check box of its row.
    w.Check1[9]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w.Check1[9], Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.Text1[9]);
    QCOMPARE(w.T_Index(), qint16(9));
}

void TestFieldEntry::windowOpensOnTheFirstName_data()
{
    QTest::addColumn<QList<int>>("ticked");
    QTest::addColumn<int>("loaded"); // the current row after the load, before the window opens
    QTest::newRow("empty store") << QList<int>{} << 0;
    QTest::newRow("rows 3 and 17 ticked") << QList<int>{3, 17} << 17;
}

// The keys typed first go into the name box of row 0, shown white on black; it is the current
// row from then on, so the edit commands act on the row the user sees.
void TestFieldEntry::windowOpensOnTheFirstName()
{
    QFETCH(QList<int>, ticked);
    QFETCH(int, loaded);
    MainWindowFixture f;
    for (int i : ticked)
        f.saveSlot(i, true, QStringLiteral("PC-%1").arg(i));
    KIRODA &w = f.start();
    QCOMPARE(w.T_Index(), qint16(loaded));
    QVERIFY(f.showActive());
    QCOMPARE(QApplication::focusWidget(), w.Text1[0]);
    QVERIFY(Shows_Focused(w.Text1[0]));
    QCOMPARE(w.T_Index(), qint16(0));
    for (char c : {'P', 'C', '-', '0', '1'}) // to the window: they go where its focus is
        QTest::keyClick(w.windowHandle(), c);
    QCOMPARE(w.Text1[0]->text(), QStringLiteral("PC-01"));
    QVERIFY(!w.Check1[0]->isChecked());
}

void TestFieldEntry::currentRowWhenTheFocusComesBack_data()
{
    QTest::addColumn<QString>("mode"); // OptInfo_Del
    // Ctrl+V, or the Edit menu opened from the keyboard (the menu bar holds the focus meanwhile)
    // or by the mouse (the focus stays in the box, given up only to the open menu).
    QTest::addColumn<QString>("paste");
    QTest::newRow("delete all names and MACs, Ctrl+V") << "0"
                                                       << "Ctrl+V";
    QTest::newRow("delete all names, Ctrl+V") << "1"
                                              << "Ctrl+V";
    QTest::newRow("delete all names, paste from the menu by keys") << "1"
                                                                   << "Alt+E P";
    QTest::newRow("delete all names, paste from the menu by the mouse") << "1"
                                                                        << "click";
}

// Rows 3 and 17 ticked, the focus in the name of row 5: delete all unticks 3 and then 17, so 17
// is the current row. The focus that comes back to row 5 when the box has closed and the window
// is active again, or when a menu closes, is no move of the user's: the paste goes into row 17.
void TestFieldEntry::currentRowWhenTheFocusComesBack()
{
    QFETCH(QString, mode);
    QFETCH(QString, paste);
    MainWindowFixture f;
    for (int i : {3, 17})
        f.saveSlot(i, true, QStringLiteral("PC-%1").arg(i));
    KIRODA &w = f.start();
    QVERIFY(f.showActive());
    w.Text1[5]->setFocus(Qt::MouseFocusReason);
    QCOMPARE(w.T_Index(), qint16(5));
    f.test.settings.OptInfo_Del = mode;

    // While the question is open its own window has the focus, as a real box's has.
    QWidget box;
    bool boxActive = false;
    f.test.boxes.setWhileOpen([&](const BoxRequest &) {
        box.show();
        box.activateWindow();
        boxActive = QTest::qWaitForWindowActive(&box);
    });
    QVERIFY(f.trigger(QStringLiteral("mnuEditAllDelete")));
    QVERIFY(boxActive);
    QCOMPARE(w.T_Index(), qint16(17));
    box.hide();
    QVERIFY(f.showActive());
    QCOMPARE(QApplication::focusWidget(), w.Text1[5]);
    QVERIFY(Shows_Focused(w.Text1[5]));
    QCOMPARE(w.T_Index(), qint16(17));

    QGuiApplication::clipboard()->setText(QStringLiteral("PASTED"));
    if (paste == QLatin1String("Ctrl+V")) {
        QTest::keyClick(w.Text1[5], Qt::Key_V, Qt::ControlModifier);
    } else if (paste == QLatin1String("Alt+E P")) {
        QTest::keyClick(w.windowHandle(), Qt::Key_E, Qt::AltModifier);
        QCOMPARE(QApplication::activePopupWidget(), w.actions().mnuEdit);
        QTest::keyClick(w.actions().mnuEdit, Qt::Key_P);
    } else {
        QMenuBar *bar = w.menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          bar->actionGeometry(w.actions().mnuEdit->menuAction()).center());
        QMenu *menu = w.actions().mnuEdit;
        QCOMPARE(QApplication::activePopupWidget(), menu);
        QTest::mouseClick(menu, Qt::LeftButton, {},
                          menu->actionGeometry(w.actions().mnuEditCutCopyPaste[2]).center());
    }
    QVERIFY(!QApplication::activePopupWidget());
    QCOMPARE(w.Text1[17]->text(), QStringLiteral("PASTED"));
    QCOMPARE(w.Text1[5]->text(), QString());
    QCOMPARE(QApplication::focusWidget(), w.Text1[5]);

    // The user's own move to the box still makes it the current row.
    QTest::keyClick(w.Text1[5], Qt::Key_Tab);
    QTest::keyClick(w.Text2[5], Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), w.Text1[5]);
    QCOMPARE(w.T_Index(), qint16(5));
}

void TestFieldEntry::enterWalksTheTabOrder_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("nextCheck"); // the check box reached after octet 6
    QTest::newRow("row 4 with Return") << 4 << int(Qt::Key_Return) << 5;
    QTest::newRow("row 9 to the next frame's first row") << 9 << int(Qt::Key_Return) << 10;
    QTest::newRow("row 29 on to the check box of row 0") << 29 << int(Qt::Key_Return) << 0;
    QTest::newRow("row 0 with the keypad's Enter") << 0 << int(Qt::Key_Enter) << 1;
}

void TestFieldEntry::enterWalksTheTabOrder()
{
    QFETCH(int, row);
    QFETCH(int, key);
    QFETCH(int, nextCheck);
    MainWindowFixture f;
    f.saveSlot(row, false, QStringLiteral("PC name"));
    KIRODA &w = f.start();
    QVERIFY(f.showActive());
    const QList<QLineEdit *> boxes{w.Text1[row], w.Text2[row], w.Text3[row], w.Text4[row],
                                   w.Text5[row], w.Text6[row], w.Text7[row]};
    QStringList before;
    for (QLineEdit *box : boxes)
        before.append(box->text());

    int returnPressed = 0;
    for (QLineEdit *box : boxes)
        connect(box, &QLineEdit::returnPressed, this, [&returnPressed] { ++returnPressed; });
    w.Text1[row]->setFocus(Qt::MouseFocusReason);
    for (int n = 1; n < boxes.size(); ++n) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QCOMPARE(QApplication::focusWidget(), boxes[n]);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QCOMPARE(QApplication::focusWidget(), w.Check1[nextCheck]);

    // Enter was swallowed: no text changed, no line break, no returnPressed handling.
    for (int n = 0; n < boxes.size(); ++n)
        QCOMPARE(boxes[n]->text(), before[n]);
    QCOMPARE(returnPressed, 0);
    QCOMPARE(w.T_Index(), qint16(row));
}

void TestFieldEntry::octetHoldsTwoCharacters_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("held");
    QTest::newRow("typed abc") << "typed"
                               << "abc"
                               << "ab";
    QTest::newRow("typed over a full box") << "typed after 12"
                                           << "3"
                                           << "12";
    QTest::newRow("pasted ABCDEF") << "pasted"
                                   << "ABCDEF"
                                   << "AB";
    QTest::newRow("loaded 1A2B") << "loaded"
                                 << "1A2B"
                                 << "1A";
    QTest::newRow("set by the program") << "set"
                                        << "ffff"
                                        << "ff";
    QTest::newRow("pasted Japanese") << "pasted"
                                     << "十二三"
                                     << "十二";
}

void TestFieldEntry::octetHoldsTwoCharacters()
{
    QFETCH(QString, way);
    QFETCH(QString, given);
    QFETCH(QString, held);
    MainWindowFixture f;
    if (way == QLatin1String("loaded"))
        f.save(Section::MAC_Address, Key::Of(&LoadedSettings::OptMAC_Add, 3, 6), given);
    KIRODA &w = f.start();
    QVERIFY(f.showActive());
    QLineEdit *box = w.Text5[6];
    box->setFocus(Qt::MouseFocusReason);
    if (way == QLatin1String("typed")) {
        QTest::keyClicks(box, given);
    } else if (way == QLatin1String("typed after 12")) {
        QTest::keyClicks(box, QStringLiteral("12"));
        QTest::keyClicks(box, given);
    } else if (way == QLatin1String("pasted")) {
        QGuiApplication::clipboard()->setText(given);
        box->paste();
    } else if (way == QLatin1String("set")) {
        box->setText(given);
    }
    QCOMPARE(box->text(), held);
    QCOMPARE(f.test.roster.Slot(6).octets[3], held);
}

void TestFieldEntry::octetKeepsWhatIsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("small a") << "a";
    QTest::newRow("G, no hex digit") << "G";
    QTest::newRow("5, no leading zero") << "5";
    QTest::newRow("blank and x") << " x";
}

void TestFieldEntry::octetKeepsWhatIsTyped()
{
    QFETCH(QString, typed);
    MainWindowFixture f;
    KIRODA &w = f.start();
    QVERIFY(f.showActive());
    w.Text2[0]->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(w.Text2[0], typed);
    QTest::keyClick(w.Text2[0], Qt::Key_Return); // moving on checks nothing
    QCOMPARE(w.Text2[0]->text(), typed);
    QCOMPARE(f.test.roster.Slot(0).octets[0], typed);
}

void TestFieldEntry::nameHasNoLengthLimit()
{
    MainWindowFixture f;
    const QString longName = QString(40000, QLatin1Char('n')) + QStringLiteral("終");
    f.save(Section::Computer_Name, Key::Of(&LoadedSettings::OptCompName, 2), longName);
    KIRODA &w = f.start();
    QCOMPARE(w.Text1[2]->text(), longName);
    w.Text1[3]->setText(longName + longName);
    QCOMPARE(f.test.roster.Slot(3).name.size(), 2 * longName.size());
}

// What an input method hands over (a commit string) never reaches an octet box, and reaches a
// name box only until its first key.
void TestFieldEntry::composedTextRefused()
{
    MainWindowFixture f;
    f.saveSlot(5, false, QStringLiteral("PC"));
    KIRODA &w = f.start();
    QVERIFY(f.showActive());

    w.Text3[5]->setFocus(Qt::MouseFocusReason);
    w.Text3[5]->clear();
    sendCommit(w.Text3[5], QStringLiteral("あ"));
    QCOMPARE(w.Text3[5]->text(), QString());
    QVERIFY(!w.Text3[5]->testAttribute(Qt::WA_InputMethodEnabled));
    QTest::keyClicks(w.Text3[5], QStringLiteral("a"));
    QCOMPARE(w.Text3[5]->text(), QStringLiteral("a"));

    w.Text1[5]->setFocus(Qt::MouseFocusReason);
    w.Text1[5]->end(false);
    sendCommit(w.Text1[5], QStringLiteral("東"));
    QCOMPARE(w.Text1[5]->text(), QStringLiteral("PC東"));
    QTest::keyClick(w.Text1[5], Qt::Key_End);
    sendCommit(w.Text1[5], QStringLiteral("京"));
    QCOMPARE(w.Text1[5]->text(), QStringLiteral("PC東"));
    QVERIFY(!w.Text1[5]->testAttribute(Qt::WA_InputMethodEnabled));
    // Still so after the box lost and regained the focus: nothing sets it back.
    w.Text2[5]->setFocus(Qt::TabFocusReason);
    w.Text1[5]->setFocus(Qt::MouseFocusReason);
    sendCommit(w.Text1[5], QStringLiteral("都"));
    QCOMPARE(w.Text1[5]->text(), QStringLiteral("PC東"));
    QCOMPARE(f.test.roster.Slot(5).name, QStringLiteral("PC東"));
}

void TestFieldEntry::nameHints_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("tooltip");
    QTest::newRow("a name") << "PC-A"
                            << "PC-A"
                            << " PC-A ";
    QTest::newRow("blanks kept, one more each side") << "  経理 1 "
                                                     << "  経理 1 "
                                                     << "   経理 1  ";
    QTest::newRow("empty box: panel cleared, tooltip as it was") << ""
                                                                 << ""
                                                                 << " コンピュータ名 ";
}

void TestFieldEntry::nameHints()
{
    QFETCH(QString, name);
    QFETCH(QString, panel);
    QFETCH(QString, tooltip);
    MainWindowFixture f;
    f.saveSlot(4, false, QStringLiteral("other"));
    f.save(Section::Computer_Name, Key::Of(&LoadedSettings::OptCompName, 11), name);
    KIRODA &w = f.start();
    QVERIFY(f.showActive());
    hover(w.Text1[4]);
    QCOMPARE(w.StatusPanel(1)->text(), QStringLiteral("other"));
    hover(w.Text1[11]);
    QCOMPARE(w.StatusPanel(1)->text(), panel);
    QCOMPARE(w.Text1[11]->toolTip(), tooltip);
    // Leaving the box for a check box keeps the panel as it is.
    hover(w.Check1[11]);
    QCOMPARE(w.StatusPanel(1)->text(), panel);
}

void TestFieldEntry::hintOfADeletedName()
{
    MainWindowFixture f;
    f.saveSlot(8, true, QStringLiteral("PC-B"));
    f.save(Section::Config, QStringLiteral("OptInfo_Del"), QStringLiteral("1"));
    KIRODA &w = f.start();
    QVERIFY(f.showActive());
    hover(w.Text1[8]);
    QCOMPARE(w.StatusPanel(1)->text(), QStringLiteral("PC-B"));
    w.Text1[8]->setFocus(Qt::MouseFocusReason);
    f.test.boxes.setNextAnswer(BoxAnswer::Ok);
    QVERIFY(f.trigger(QStringLiteral("mnuEditDelete")));
    QCOMPARE(w.Text1[8]->text(), QString());
    hover(w.Text1[8]);
    QCOMPARE(w.StatusPanel(1)->text(), QString());
    QCOMPARE(w.Text1[8]->toolTip(), QStringLiteral(" PC-B "));
}

void TestFieldEntry::tagTakenAtPress()
{
    MainWindowFixture f;
    f.saveSlot(6, false, QStringLiteral("before"));
    KIRODA &w = f.start();
    QVERIFY(f.showActive());
    QVERIFY(w.Text1[6]->Tag.isEmpty());
    w.Text1[1]->setFocus(Qt::TabFocusReason);
    QTest::mousePress(w.Text1[6], Qt::RightButton, Qt::ShiftModifier);
    QTest::mouseRelease(w.Text1[6], Qt::RightButton, Qt::ShiftModifier);
    QCOMPARE(w.Text1[6]->Tag, QStringLiteral("before"));
    // The press gave the box the focus: it is the current row now.
    QCOMPARE(QApplication::focusWidget(), w.Text1[6]);
    QCOMPARE(w.T_Index(), qint16(6));
    w.Text1[6]->setText(QStringLiteral("after"));
    QCOMPARE(w.Text1[6]->Tag, QStringLiteral("before"));
    QTest::mouseClick(w.Text1[6], Qt::LeftButton);
    QCOMPARE(w.Text1[6]->Tag, QStringLiteral("after"));
}

// Every press starts a drag, but the second press of a double-click still selects a word.
void TestFieldEntry::doubleClickSelectsAWord()
{
    MainWindowFixture f;
    f.saveSlot(2, false, QStringLiteral("SERVER ROOM"));
    f.save(Section::Config, QStringLiteral("OptDbl"), QStringLiteral("0"));
    KIRODA &w = f.start();
    QVERIFY(f.showActive());
    QTest::mouseDClick(w.Text1[2], Qt::LeftButton, Qt::NoModifier,
                       QPoint(3, w.Text1[2]->height() / 2));
    QCOMPARE(w.Text1[2]->selectedText(), QStringLiteral("SERVER"));
    QCOMPARE(w.Text1[2]->text(), QStringLiteral("SERVER ROOM"));
    QCOMPARE(f.ended, 0);
    // The word is what the Edit menu copies.
    QVERIFY(f.trigger(QStringLiteral("mnuEditCutCopyPaste_1")));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("SERVER"));
}

QTEST_MAIN(TestFieldEntry)
#include "tst_fieldentry.moc"
