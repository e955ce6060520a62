// 送信先の設定, opened from the power state window over a main window of doubles: which computer
// it is for and what it shows, what OK saves (one write, the file as the command line reads it)
// and what it says of a setting that is wrong, キャンセル and Esc, help, the keyboard and screen
// readers, the password that never shows where it should not, and a failed save told as every
// failed save is.
#include "../main_window/MainWindowFixture.h"
#include "power_window/DEST_SET.h"
#include "power_window/POWER_STATE.h"
#include "StoreNotices.h"
#include "support/RecordingHelpViewer.h"
#include "support/StoreWrites.h"

#include <QAccessible>
#include <QCheckBox>
#include <QTableWidget>

using namespace Qt::Literals::StringLiterals;

Q_DECLARE_METATYPE(ReachTexts)
Q_DECLARE_METATYPE(ReachField)

namespace {
const QString Password = u"5E-C2-E7-01-02-03"_s;

// Every text a screen reader can get of a widget and its parts.
QStringList readerTexts(QAccessibleInterface *face)
{
    QStringList texts;
    if (!face)
        return texts;
    for (QAccessible::Text t :
         {QAccessible::Name, QAccessible::Description, QAccessible::Value, QAccessible::Help})
        texts.append(face->text(t));
    if (QAccessibleTextInterface *text = face->textInterface())
        texts.append(text->text(0, text->characterCount()));
    if (QAccessibleValueInterface *value = face->valueInterface())
        texts.append(value->currentValue().toString());
    for (int i = 0; i < face->childCount(); ++i)
        texts += readerTexts(face->child(i));
    return texts;
}
} // namespace

class TestDestinationDialog : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opensForTheSelectedComputer();
    void okSavesTheReachInOneWrite();
    void aWrongSettingIsSaidAndFocused_data();
    void aWrongSettingIsSaidAndFocused();
    void cancelAndEscapeSaveNothing();
    void helpAndF1OpenItsPage();
    void byKeyboardAndScreenReader();
    void thePasswordShowsOnlyWhenAsked();
    void aFailedSaveIsToldAsEveryFailedSave();

private:
    POWER_STATE *openPowerState();
    // Opens the dialog for the window's row as the button does.
    DEST_SET *openFor(POWER_STATE *w, int row);

    std::unique_ptr<MainWindowFixture> m;
};

void TestDestinationDialog::init()
{
    m = std::make_unique<MainWindowFixture>();
    m->test.presence.neighbours.onLink = {{Test_Ipv4("192.168.1.2"), 24, 2}};
    m->saveSlot(1, true, u"PC-1"_s);
    m->saveSlot(2, true, u"Build server"_s);
    m->save(Section::Destination, u"OptDestAddr(2)"_s, u"10.2.0.15/24"_s);
    m->save(Section::Destination, u"OptDestPort(2)"_s, u"9"_s);
    m->save(Section::Destination, u"OptDestPass(2)"_s, Password);
}

void TestDestinationDialog::cleanup()
{
    m.reset();
    QCOMPARE(Open_Windows(), QStringList());
}

POWER_STATE *TestDestinationDialog::openPowerState()
{
    if (!m->trigger(u"mnuOptPowerState"_s))
        return nullptr;
    POWER_STATE *w = m->window->windows().powerState();
    return w && QTest::qWaitForWindowExposed(w) ? w : nullptr;
}

DEST_SET *TestDestinationDialog::openFor(POWER_STATE *w, int row)
{
    w->Grid1->setCurrentCell(row, 0);
    QPushButton *button = w->Command1[POWER_STATE::ReachButton];
    if (!button->isEnabled())
        return nullptr;
    QTest::mouseClick(button, Qt::LeftButton);
    auto *dialog = w->findChild<DEST_SET *>();
    return dialog && QTest::qWaitForWindowExposed(dialog) ? dialog : nullptr;
}

// The button and a double-click open the dialog for the row's computer, modal over every
// window, with its stored settings in the boxes.
void TestDestinationDialog::opensForTheSelectedComputer()
{
    m->start();
    POWER_STATE *w = openPowerState();
    QVERIFY(w);
    QCOMPARE(w->Command1[POWER_STATE::ReachButton]->text(), u"送信先の設定(&D)..."_s);
    DEST_SET *d = openFor(w, 1);
    QVERIFY(d);
    QCOMPARE(d->windowTitle(), u"送信先の設定"_s);
    QCOMPARE(d->windowModality(), Qt::ApplicationModal);
    QCOMPARE(QApplication::activeModalWidget(), d);
    QCOMPARE(d->Label1->text(), u"Workgroup 1 「Build server」（00-11-22-33-44-02） の送信先"_s);
    QCOMPARE(d->shownTexts(), (ReachTexts{u"10.2.0.15/24"_s, u"9"_s, QString(), Password}));
    QCOMPARE(d->Text1[int(ReachField::Password)]->echoMode(), QLineEdit::Password);
    QCOMPARE(QApplication::focusWidget(), d->Text1[0]);
    QTest::keyClick(d, Qt::Key_Escape);
    QTRY_VERIFY(!w->findChild<DEST_SET *>());

    // A double-click on a row: that row's computer.
    const QRect cell = w->Grid1->visualRect(w->Grid1->model()->index(0, 1));
    QTest::mouseClick(w->Grid1->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(w->Grid1->viewport(), Qt::LeftButton, {}, cell.center());
    auto *other = w->findChild<DEST_SET *>();
    QVERIFY(other);
    QCOMPARE(other->Label1->text(), u"Workgroup 1 「PC-1」（00-11-22-33-44-01） の送信先"_s);
    QCOMPARE(other->shownTexts(), ReachTexts{});
    other->close();
    QTRY_VERIFY(!w->findChild<DEST_SET *>());
    w->close();
}

// OK: the five keys of the slot in one write, in the forms they are kept in, the roster's reach
// at once (a wake-up takes it), and the computer probed again at the address it now has.
void TestDestinationDialog::okSavesTheReachInOneWrite()
{
    m->test.presence.resolver.names.insert(u"nas.example"_s, {Test_Ipv4("192.168.1.77")});
    m->start();
    POWER_STATE *w = openPowerState();
    QVERIFY(w);
    QTRY_VERIFY(!m->test.presence.probes.probed.isEmpty());
    DEST_SET *d = openFor(w, 0);
    QVERIFY(d);
    StoreWrites writes(m->test.temp.path());
    QVERIFY(writes.watching());
    const std::array<QString, DEST_SET::FieldCount> typed{
        u" nas.example "_s, u"7"_s, u"3"_s, u"01:23:45:67:89:ab"_s, u"wol@gw2.example"_s};
    for (int i = 0; i < DEST_SET::FieldCount; ++i) {
        d->Text1[i]->clear();
        QTest::keyClicks(d->Text1[i], typed[i]);
    }
    QTest::keyClick(d->Text1[4], Qt::Key_Return); // Enter is OK
    QTRY_VERIFY(!w->findChild<DEST_SET *>());
    QVERIFY(m->test.boxes.shown().isEmpty());
    QCOMPARE(writes.count(), 1);
    QCOMPARE(m->test.temp.valueOnDisk(u"Destination"_s, u"OptDestAddr(1)"_s), u"nas.example"_s);
    QCOMPARE(m->test.temp.valueOnDisk(u"Destination"_s, u"OptDestPort(1)"_s), u"7"_s);
    QCOMPARE(m->test.temp.valueOnDisk(u"Destination"_s, u"OptDestRepeat(1)"_s), u"3"_s);
    QCOMPARE(m->test.temp.valueOnDisk(u"Destination"_s, u"OptDestPass(1)"_s),
             u"01-23-45-67-89-AB"_s);
    QCOMPARE(m->test.temp.valueOnDisk(u"Destination"_s, u"OptDestVia(1)"_s), u"wol@gw2.example"_s);
    const WakeReach &reach = m->test.roster.Reach(1).reach;
    QCOMPARE(reach.port, quint16(7));
    QCOMPARE(reach.repeat, 3);
    QTRY_VERIFY(m->test.presence.probes.probed.contains(Test_Ipv4("192.168.1.77")));
    // Opened again: what was saved, in its kept form.
    DEST_SET *again = openFor(w, 0);
    QVERIFY(again);
    QCOMPARE(again->shownTexts(), (ReachTexts{u"nas.example"_s, u"7"_s, u"3"_s,
                                              u"01-23-45-67-89-AB"_s, u"wol@gw2.example"_s}));
    // Emptied again: the design's reach; of the other slots nothing is added.
    for (QLineEdit *box : again->Text1)
        box->clear();
    QTest::mouseClick(again->Command1[0], Qt::LeftButton);
    QTRY_VERIFY(!w->findChild<DEST_SET *>());
    QVERIFY(m->test.roster.Reach(1).reach.isDefault());
    QCOMPARE(m->test.temp.valueOnDisk(u"Destination"_s, u"OptDestPass(1)"_s), QString());
    QStringList destination = m->test.temp.keysOnDisk().filter(u"Destination/"_s);
    destination.sort();
    QCOMPARE(destination,
             (QStringList{u"Destination/OptDestAddr(1)"_s, u"Destination/OptDestAddr(2)"_s,
                          u"Destination/OptDestPass(1)"_s, u"Destination/OptDestPass(2)"_s,
                          u"Destination/OptDestPort(1)"_s, u"Destination/OptDestPort(2)"_s,
                          u"Destination/OptDestRepeat(1)"_s, u"Destination/OptDestVia(1)"_s}));
    w->close();
}

void TestDestinationDialog::aWrongSettingIsSaidAndFocused_data()
{
    QTest::addColumn<ReachTexts>("typed");
    QTest::addColumn<ReachField>("field"); // the box said and focused
    QTest::addColumn<QString>("text");
    QTest::newRow("an address of no form") << ReachTexts{u"10.2.0.300"_s} << ReachField::Address
                                           << u"送信先「10.2.0.300」はアドレスとして読めません。"_s;
    QTest::newRow("a prefix above 32") << ReachTexts{u"10.2.0.15/33"_s} << ReachField::Address
                                       << u"送信先「10.2.0.15/33」のプレフィックス"_s;
    QTest::newRow("a port of 0") << ReachTexts{{}, u"0"_s} << ReachField::Port
                                 << u"ポート「0」は 1 から 65535 の数字で"_s;
    QTest::newRow("six sends") << ReachTexts{{}, {}, u"6"_s} << ReachField::Repeat
                               << u"回数「6」は 1 から 5 の数字で"_s;
    QTest::newRow("five octets of a password, not quoted")
        << ReachTexts{{}, {}, {}, u"5e-c2-e7-01-02"_s} << ReachField::Password
        << u"SecureOn パスワードは 16 進数 2 桁の 6 組"_s;
    QTest::newRow("a 経由 that would be an option of ssh")
        << ReachTexts{{}, {}, {}, {}, u"-oProxyCommand=x"_s} << ReachField::Via
        << u"経由「-oProxyCommand=x」はホスト名か IP アドレスで"_s;
    QTest::newRow("two wrong: the first said")
        << ReachTexts{{}, u"x"_s, {}, {}, u"a b"_s} << ReachField::Port << u"ポート「x」"_s;
}

// OK with a setting that does not read: one box of the program's naming the setting, the focus
// back in its box with its text selected, nothing written, the dialog still open.
void TestDestinationDialog::aWrongSettingIsSaidAndFocused()
{
    QFETCH(ReachTexts, typed);
    QFETCH(ReachField, field);
    QFETCH(QString, text);
    m->start();
    POWER_STATE *w = openPowerState();
    QVERIFY(w);
    DEST_SET *d = openFor(w, 0);
    QVERIFY(d);
    const QByteArray before = m->test.temp.readRaw();
    const std::array<QString, DEST_SET::FieldCount> texts{typed.address, typed.port, typed.repeat,
                                                          typed.password, typed.via};
    for (int i = 0; i < DEST_SET::FieldCount; ++i)
        d->Text1[i]->setText(texts[i]);
    QTest::mouseClick(d->Command1[0], Qt::LeftButton);
    QCOMPARE(m->test.boxes.shown().size(), 1);
    const ScriptedMessageBoxes::Shown &box = m->test.boxes.shown().first();
    QVERIFY2(box.request.text.startsWith(text), qPrintable(box.request.text));
    QCOMPARE(box.request.text, Reach_Error_Text(Read_Reach(typed).errors.first()));
    QCOMPARE(box.request.title, u"設定確認"_s);
    QCOMPARE(box.request.icon, BoxIcon::Exclamation);
    QCOMPARE(box.owner, d);
    QVERIFY(!box.request.text.contains(u"5e-c2"_s)); // a password is never quoted
    QCOMPARE(QApplication::focusWidget(), d->Text1[int(field)]);
    QCOMPARE(d->Text1[int(field)]->selectedText(), texts[int(field)]);
    QVERIFY(d->isVisible());
    QCOMPARE(m->test.temp.readRaw(), before);
    QVERIFY(m->test.roster.Reach(1).reach.isDefault());
    d->close();
    w->close();
}

void TestDestinationDialog::cancelAndEscapeSaveNothing()
{
    m->start();
    POWER_STATE *w = openPowerState();
    QVERIFY(w);
    const QByteArray before = m->test.temp.readRaw();
    for (const bool escape : {false, true}) {
        DEST_SET *d = openFor(w, 1);
        QVERIFY(d);
        d->Text1[int(ReachField::Port)]->setText(u"7"_s);
        if (escape)
            QTest::keyClick(d->Text1[int(ReachField::Port)], Qt::Key_Escape);
        else
            QTest::mouseClick(d->Command1[1], Qt::LeftButton);
        QTRY_VERIFY(!w->findChild<DEST_SET *>());
        QCOMPARE(m->test.temp.readRaw(), before);
        QCOMPARE(m->test.roster.Reach(2).reach.port, quint16(9));
    }
    QVERIFY(m->test.boxes.shown().isEmpty());
    w->close();
}

void TestDestinationDialog::helpAndF1OpenItsPage()
{
    RecordingHelpViewer help;
    m->test.context.help = &help;
    m->start();
    POWER_STATE *w = openPowerState();
    QVERIFY(w);
    DEST_SET *d = openFor(w, 0);
    QVERIFY(d);
    QCOMPARE(d->Command1[2]->text(), u"ヘルプ"_s);
    QTest::mouseClick(d->Command1[2], Qt::LeftButton);
    QTest::keyClick(d->Text1[1], Qt::Key_F1);
    const QList<QPair<QWidget *, int>> expected{{d, HelpViewer::TopicDestination},
                                                {d, HelpViewer::TopicDestination}};
    QCOMPARE(help.topics(), expected);
    QVERIFY(d->isVisible());
    d->close();
    w->close();
}

// Each caption's access key goes to its box, Tab walks the boxes in their order, and a reader
// hears each box by its caption with what an empty one means, the buttons by their names.
void TestDestinationDialog::byKeyboardAndScreenReader()
{
    m->start();
    QVERIFY(m->showActive());
    POWER_STATE *w = openPowerState();
    QVERIFY(w);
    DEST_SET *d = openFor(w, 0);
    QVERIFY(d);
    d->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(d));
    const std::array<Qt::Key, DEST_SET::FieldCount> keys{Qt::Key_T, Qt::Key_P, Qt::Key_N, Qt::Key_W,
                                                         Qt::Key_V};
    const QStringList names{u"送信先"_s, u"ポート"_s, u"回数"_s, u"SecureOn パスワード"_s,
                            u"経由"_s};
    for (int i = 0; i < DEST_SET::FieldCount; ++i) {
        QTest::keyClick(d->windowHandle(), keys[i], Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), d->Text1[i]);
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(d->Text1[i]);
        QVERIFY(face);
        QCOMPARE(face->text(QAccessible::Name), names[i]);
        QCOMPARE(face->text(QAccessible::Description), d->Label3[i]->text());
    }
    QTest::keyClick(d->windowHandle(), Qt::Key_S, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), d->Check1);
    const QList<QWidget *> order{d->Text1[1],    d->Text1[2],    d->Text1[3],
                                 d->Check1,      d->Text1[4],    d->Command1[0],
                                 d->Command1[1], d->Command1[2], d->Text1[0]};
    d->Text1[0]->setFocus();
    for (QWidget *next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    QCOMPARE(QAccessible::queryAccessibleInterface(d->Command1[1])->text(QAccessible::Name),
             u"キャンセル"_s);
    // Every control the keyboard reaches has a name; the dialog is heard as one, by its title.
    for (QWidget *widget : d->findChildren<QWidget *>()) {
        if (!(widget->focusPolicy() & Qt::TabFocus))
            continue;
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
        QVERIFY2(face && !face->text(QAccessible::Name).isEmpty(),
                 qPrintable(widget->objectName()));
    }
    QAccessibleInterface *dialog = QAccessible::queryAccessibleInterface(d);
    QCOMPARE(dialog->role(), QAccessible::Dialog);
    QCOMPARE(dialog->text(QAccessible::Name), u"送信先の設定"_s);
    d->close();
    w->close();
}

// The password shows as dots until 表示 is ticked; no tooltip holds it, nor any text a screen
// reader gets of the dialog while it shows as dots.
void TestDestinationDialog::thePasswordShowsOnlyWhenAsked()
{
    m->start();
    POWER_STATE *w = openPowerState();
    QVERIFY(w);
    DEST_SET *d = openFor(w, 1);
    QVERIFY(d);
    QLineEdit *box = d->Text1[int(ReachField::Password)];
    QCOMPARE(box->text(), Password);
    QVERIFY(!box->displayText().contains(u"5E"_s));
    const auto holdsIt = [](const QString &text) {
        QString bare = text.toUpper();
        bare.remove(u'-').remove(u':');
        return bare.contains(u"5EC2E7"_s);
    };
    for (QWidget *widget : d->findChildren<QWidget *>())
        QVERIFY2(!holdsIt(widget->toolTip()), qPrintable(widget->objectName()));
    QVERIFY(!holdsIt(d->toolTip()));
    QVERIFY(!holdsIt(readerTexts(QAccessible::queryAccessibleInterface(d)).join(u'\n')));
    QTest::mouseClick(d->Check1, Qt::LeftButton);
    QCOMPARE(box->echoMode(), QLineEdit::Normal);
    QCOMPARE(box->displayText(), Password);
    QVERIFY(!holdsIt(box->toolTip()));
    QVERIFY(!holdsIt(QAccessible::queryAccessibleInterface(box)->text(QAccessible::Name)));
    QTest::mouseClick(d->Check1, Qt::LeftButton);
    QCOMPARE(box->echoMode(), QLineEdit::Password);
    d->close();
    w->close();
}

// The file cannot be written: the store says so as it says of every save the user asked for,
// the dialog closes, and the reach counts in memory until a write succeeds.
void TestDestinationDialog::aFailedSaveIsToldAsEveryFailedSave()
{
    m->start();
    Tell_Store_Conditions(m->store(), m->test.boxes); // as the program tells failed writes
    POWER_STATE *w = openPowerState();
    QVERIFY(w);
    DEST_SET *d = openFor(w, 0);
    QVERIFY(d);
    const QString folder = m->test.temp.dirPath() + u"/KIRODA"_s;
    QVERIFY(QDir().rename(folder, folder + u".away"_s));
    QFile blocker(folder);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    d->Text1[int(ReachField::Port)]->setText(u"7"_s);
    QTest::mouseClick(d->Command1[0], Qt::LeftButton);
    QTRY_VERIFY(!w->findChild<DEST_SET *>());
    QCOMPARE(m->test.boxes.shown().size(), 1);
    const BoxRequest &told = m->test.boxes.shown().first().request;
    QVERIFY2(told.text.startsWith(u"設定を保存できませんでした。"_s) &&
                 told.text.contains(u"KIRODA.ini」に書き込めません。"_s),
             qPrintable(told.text));
    QCOMPARE(told.title, u"保存確認"_s);
    QCOMPARE(m->test.roster.Reach(1).reach.port, quint16(7));
    w->close();
}

QTEST_MAIN(TestDestinationDialog)
#include "tst_destinationdialog.moc"
