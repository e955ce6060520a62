// The dialogs as a screen reader hears them: every control a keyboard user reaches has a name;
// the settings dialog's spinners are spin buttons whose arrows say which value they change and
// step it when pressed, its date and time labels say what they show; the calendar, the network
// window's fields and the about box's links say what they are.
#include "about/INFO_VER.h"
#include "netinfo_window/NET_INFO.h"
#include "settings_dialog/CALEND.h"
#include "settings_dialog/CalendarGroup.h"
#include "settings_dialog/DesignTabWidget.h"
#include "settings_dialog/SETTEI.h"
#include "settings_dialog/UpDownSpinner.h"
#include "support/AccessibleTree.h"
#include "support/FakeLinkOpener.h"
#include "support/FakeMainWindow.h"
#include "support/FixedAdapterSource.h"
#include "support/OpenWindows.h"
#include "support/TestContext.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {
// Qt keeps these interfaces in its own cache and owns them, so callers hold the pointer without
// deleting it. An object that Qt has no interface for gives null.
QAccessibleInterface *accessible(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// Positions and visible states count only once the window is on screen, hence the wait. QVERIFY
// returns from this helper alone: after a timeout the test is marked failed, but the caller runs
// on.
void showAndWait(QWidget *window)
{
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

// The settings dialog over a stand-in main window.
struct SettingsFixture
{
    SettingsFixture()
    {
        // The settings are read before the main window and the dialog are built on the same
        // context.
        ctx.readSettings();
        main = std::make_unique<FakeMainWindow>(ctx.context, &ctx.roster);
        dialog = new SETTEI(ctx.context, main.get(), main.get());
        // Brings the page with the group names, dates and times to the front, so tests can use its
        // controls without switching tabs.
        dialog->SSTab1->setCurrentIndex(SETTEI::InitialTab);
        dialog->show();
    }
    // The destructor body runs before the members go, so the dialog closes while the main window
    // and the context it was given still exist.
    ~SettingsFixture() { dialog->close(); }

    // Declared first because the main window is built on it: members are destroyed in reverse
    // order, so the context outlives the main window.
    TestContext ctx;
    std::unique_ptr<FakeMainWindow> main;
    // Closed by the fixture but not deleted by it.
    SETTEI *dialog = nullptr;
};

// Both indexes count from 0 and are not checked: g is the group (0 to 2), k is 0 for the hour and
// 1 for the minute. spinnerOf(d, 1, 0) is d.UpDown2[0], the hour of the second group. Only
// pointers are copied; the widgets stay the dialog's.
UpDownSpinner *spinnerOf(SETTEI &d, int g, int k)
{
    const std::array<std::array<UpDownSpinner *, 2>, 3> spinners{d.UpDown1, d.UpDown2, d.UpDown3};
    return spinners[g][k];
}

// Takes the same g and k as spinnerOf, so one pair of indexes gives a spinner and the label
// showing its value. The label arrays are not numbered in step with the groups: group 1 is Label4,
// group 2 is Label5.
QLabel *timeLabelOf(SETTEI &d, int g, int k)
{
    const std::array<std::array<QLabel *, 2>, 3> labels{d.Label1, d.Label4, d.Label5};
    return labels[g][k];
}

// One network card with known values for the network window. No WINS server is set, so a test can
// also hear a field that has a heading but no value.
AdapterRecord adapter()
{
    AdapterRecord r;
    r.Description = QStringLiteral("eth0");
    r.Address = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
    r.AddressLength = 6;
    r.IpAddressList = {QStringLiteral("192.168.1.23"), QStringLiteral("255.255.255.0")};
    r.GatewayList.IpAddress = QStringLiteral("192.168.1.1");
    return r; // no DHCP: the lease fields stay empty
}
} // namespace

// Qt Test runs the private slots in the order declared. A slot ending in _data fills the table for
// the slot of the same name, which then runs once per row.
class TestDialogReader : public QObject
{
    Q_OBJECT
private slots:
    // Runs after each test function and each data row, when the test's local windows are already
    // gone; a window left open fails the test that left it.
    void cleanup();

    void settingsDialogControlsAreNamed();
    void spinnerArrowsSayWhatTheyChange_data();
    void spinnerArrowsSayWhatTheyChange();
    void pressingAnArrowStepsTheValue();
    void spinnerActionsAndValue();
    void dateAndTimeLabelsSayWhatTheyShow();
    void calendarSaysWhoseDateItSets();
    void networkFieldsSayTheirHeadings();
    void aboutBoxLinksAreLinks_data();
    void aboutBoxLinksAreLinks();
    void aboutBoxLinkPressFollowsTheLink();
};

void TestDialogReader::cleanup()
{
    QCOMPARE(Open_Windows(), QStringList());
}

void TestDialogReader::settingsDialogControlsAreNamed()
{
    SettingsFixture f;
    // A page behind the current tab is hidden, so each tab is brought forward before its controls
    // are checked. InitialTab comes last and stays current for the checks after the loop.
    for (int tab : {SETTEI::EnvironmentTab, SETTEI::InitialTab}) {
        f.dialog->SSTab1->setCurrentIndex(tab);
        QCOMPARE(Unnamed_Reachable_Controls(f.dialog), QStringList());
    }
    // The initial tab's controls tell the groups apart.
    QStringList names;
    for (QAccessibleInterface *iface : Reachable_Controls(f.dialog->SSTab1->widget(1)))
        names.append(iface->text(QAccessible::Name));
    // A set drops duplicates, so equal sizes mean that no two controls share a name.
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
    // Indexes count from 0 but the spoken group number counts from 1: Text1[1] is heard as group
    // 2.
    QCOMPARE(Reader_Name(f.dialog->Text1[1]), QStringLiteral("第 2 グループ 管理グループ名"));
    QCOMPARE(Reader_Name(f.dialog->Command2[2]), QStringLiteral("第 3 グループ 日付の設定"));
    // Shown as designed.
    QCOMPARE(f.dialog->Command2[2]->toolTip(), QStringLiteral(" 日付の設定 "));
    // The button has no caption, so its spoken name cannot come from its text.
    QCOMPARE(f.dialog->Command2[2]->text(), QString());
}

// group and k are the indexes spinnerOf takes, while the expected name has the group number one
// higher: group 2 with k 1 is heard as 第 3 グループ 分.
void TestDialogReader::spinnerArrowsSayWhatTheyChange_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("k");
    QTest::addColumn<QString>("name");
    QTest::newRow("hour of group 1") << 0 << 0 << QStringLiteral("第 1 グループ 時");
    QTest::newRow("minute of group 1") << 0 << 1 << QStringLiteral("第 1 グループ 分");
    QTest::newRow("hour of group 2") << 1 << 0 << QStringLiteral("第 2 グループ 時");
    QTest::newRow("minute of group 3") << 2 << 1 << QStringLiteral("第 3 グループ 分");
}

void TestDialogReader::spinnerArrowsSayWhatTheyChange()
{
    QFETCH(int, group);
    QFETCH(int, k);
    QFETCH(QString, name);
    SettingsFixture f;
    // The fixture's dialog is already shown here, which the screen rectangles compared below
    // depend on.
    UpDownSpinner *spinner = spinnerOf(*f.dialog, group, k);
    QAccessibleInterface *iface = accessible(spinner);
    QCOMPARE(iface->role(), QAccessible::SpinBox);
    QCOMPARE(iface->text(QAccessible::Name), name);
    // Exactly two children in a fixed order: 0 is the up arrow, 1 the down arrow.
    QCOMPARE(iface->childCount(), 2);
    QAccessibleInterface *up = iface->child(0);
    QAccessibleInterface *down = iface->child(1);
    QVERIFY(up && down);
    QCOMPARE(up->role(), QAccessible::PushButton);
    // An arrow's name is the spinner's name plus the direction, so it makes sense even when read
    // without its parent.
    QCOMPARE(up->text(QAccessible::Name), name + QStringLiteral(" 増やす"));
    QCOMPARE(down->text(QAccessible::Name), name + QStringLiteral(" 減らす"));
    // The tree holds together both ways, and the arrows lie where they are drawn.
    QCOMPARE(up->parent(), iface);
    // indexOfChild must undo child(): readers use it to find their place among the siblings.
    QCOMPARE(iface->indexOfChild(down), 1);
    QCOMPARE(iface->child(0), up); // the same interface every time
    const QPoint topLeft = spinner->mapToGlobal(QPoint(0, 0));
    // Accessible rectangles are in screen coordinates, hence mapToGlobal. The up arrow takes the
    // upper half, rounded down: a height of 25 would give it 12 pixels.
    QCOMPARE(up->rect(), QRect(topLeft, QSize(spinner->width(), spinner->height() / 2)));
    QCOMPARE(iface->childAt(down->rect().center().x(), down->rect().center().y()), down);
    QCOMPARE(spinner->toolTip(), k == 0 ? QStringLiteral(" 時 ") : QStringLiteral(" 分 "));
}

// A reader that presses an arrow gets what a click gives: one step, with the wrap.
void TestDialogReader::pressingAnArrowStepsTheValue()
{
    SettingsFixture f;
    // Group index 1 and k 0, the hour of the second group, for both the label and the spinner.
    QLabel *hour = timeLabelOf(*f.dialog, 1, 0);
    QAccessibleInterface *spinner = accessible(spinnerOf(*f.dialog, 1, 0));
    QCOMPARE(hour->text(), QStringLiteral("00"));
    QCOMPARE(spinner->childCount(), 2);
    QAccessibleActionInterface *up = spinner->child(0)->actionInterface();
    QAccessibleActionInterface *down = spinner->child(1)->actionInterface();
    QVERIFY(up && down);
    QCOMPARE(up->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    QCOMPARE(up->localizedActionName(QAccessibleActionInterface::pressAction()),
             QStringLiteral("増やす"));
    // From 00 one step up gives 01; the two steps down then go through 00 and wrap to 23.
    up->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(hour->text(), QStringLiteral("01"));
    down->doAction(QAccessibleActionInterface::pressAction());
    down->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(hour->text(), QStringLiteral("23"));
    // The spinner's own value must agree with the label, not just the text shown.
    QCOMPARE(spinnerOf(*f.dialog, 1, 0)->value(), 23);
    // The other spinners are untouched.
    QCOMPARE(timeLabelOf(*f.dialog, 1, 1)->text(), QStringLiteral("00"));
    QCOMPARE(timeLabelOf(*f.dialog, 0, 0)->text(), QStringLiteral("00"));
}

// Here the spinner itself is driven, not its arrows: through its increase and decrease actions and
// by setting a value. Each way must change both the label and the reported value.
void TestDialogReader::spinnerActionsAndValue()
{
    SettingsFixture f;
    QLabel *minute = timeLabelOf(*f.dialog, 2, 1);
    QAccessibleInterface *spinner = accessible(spinnerOf(*f.dialog, 2, 1));
    QAccessibleActionInterface *actions = spinner->actionInterface();
    QVERIFY(actions);
    const QString increase = QAccessibleActionInterface::increaseAction();
    const QString decrease = QAccessibleActionInterface::decreaseAction();
    QVERIFY(actions->actionNames().contains(increase));
    QVERIFY(actions->actionNames().contains(decrease));
    QCOMPARE(actions->localizedActionName(increase), QStringLiteral("増やす"));
    QCOMPARE(actions->localizedActionName(decrease), QStringLiteral("減らす"));

    // The minute starts at 00, so one step down wraps to 59.
    actions->doAction(decrease);
    QCOMPARE(minute->text(), QStringLiteral("59"));
    QAccessibleValueInterface *value = spinner->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->currentValue().toInt(), 59);
    QCOMPARE(spinner->text(QAccessible::Value), QStringLiteral("59"));
    actions->doAction(increase);
    QCOMPARE(minute->text(), QStringLiteral("00"));
    // Read through the interface fetched before the step, so it has to report the current value
    // and not one kept from earlier.
    QCOMPARE(value->currentValue().toInt(), 0);
    // The value is a plain number, but the label pads it to two digits: 7 is shown as 07.
    value->setCurrentValue(7);
    QCOMPARE(minute->text(), QStringLiteral("07"));
    QCOMPARE(value->minimumStepSize().toInt(), 1);
}

// A label's spoken name is its group and meaning, then "、" and the text it shows at that moment.
// Changing the text must therefore change the name with no further call.
void TestDialogReader::dateAndTimeLabelsSayWhatTheyShow()
{
    SettingsFixture f;
    f.dialog->Label2[1]->setText(QStringLiteral("2008/02/02"));
    QCOMPARE(Reader_Name(f.dialog->Label2[1]),
             QStringLiteral("第 2 グループ ﾀｲﾏｰ電源 ON 日付、2008/02/02"));
    QCOMPARE(accessible(f.dialog->Label2[1])->role(), QAccessible::StaticText);
    QCOMPARE(Reader_Name(timeLabelOf(*f.dialog, 0, 0)), QStringLiteral("第 1 グループ 時、00"));
    // Steps the spinner directly, from 00 to 01, to show that the minute label's name follows.
    spinnerOf(*f.dialog, 0, 1)->stepBy(1);
    QCOMPARE(Reader_Name(timeLabelOf(*f.dialog, 0, 1)), QStringLiteral("第 1 グループ 分、01"));
    // The labels show the value alone, as designed.
    QCOMPARE(timeLabelOf(*f.dialog, 0, 1)->text(), QStringLiteral("01"));
    QCOMPARE(f.dialog->Label2[1]->toolTip(), QStringLiteral(" ﾀｲﾏｰ電源 ON 日付 "));
}

void TestDialogReader::calendarSaysWhoseDateItSets()
{
    SettingsFixture f;
    // A global that tells the calendar which group it works for, counted from 0, so 1 is heard as
    // group 2. It is set before the calendar is built.
    Calendar_Group = 1;
    CALEND calendar(*f.dialog, f.ctx.context, f.dialog);
    showAndWait(&calendar);
    QCOMPARE(Reader_Name(calendar.MonthView1), QStringLiteral("第 2 グループ ﾀｲﾏｰ電源 ON 日付"));
    // These are the object names Qt itself gives the month buttons inside QCalendarWidget; if they
    // changed, findChild would return null.
    QCOMPARE(Reader_Name(calendar.findChild<QWidget *>(QStringLiteral("qt_calendar_prevmonth"))),
             QStringLiteral("前の月"));
    QCOMPARE(Reader_Name(calendar.findChild<QWidget *>(QStringLiteral("qt_calendar_nextmonth"))),
             QStringLiteral("次の月"));
    QCOMPARE(Unnamed_Reachable_Controls(&calendar), QStringList());
    calendar.close();
    // Puts the global back so that later tests start from the first group.
    Calendar_Group = 0;
}

void TestDialogReader::networkFieldsSayTheirHeadings()
{
    TestContext ctx;
    // Declared before the window so that it outlives it; the context holds only a pointer to it.
    FixedAdapterSource source({adapter()});
    ctx.context.adapters = &source;
    NET_INFO window(ctx.context);
    // Called by hand, before the window is shown, to fill the fields from the adapter source.
    window.Form_Load(&window);
    showAndWait(&window);
    QCOMPARE(Reader_Name(window.lblIPAddr), QStringLiteral("IP ｱﾄﾞﾚｽ、192.168.1.23"));
    QCOMPARE(Reader_Name(window.lblMACAddr), QStringLiteral("MAC ｱﾄﾞﾚｽ、00-1A-2B-3C-4D-5E"));
    // An empty field is heard as its heading alone, without the "、" that would introduce a value.
    QCOMPARE(Reader_Name(window.lblWINS2), QStringLiteral("ｾｶﾝﾀﾞﾘ WINS ｻｰﾊﾞｰ"));
    QCOMPARE(Reader_Name(window.lblLeaseExpire), QStringLiteral("ﾘｰｽ 有効期限"));
    // The list is named by its entry and labelled by its frame, as Qt does it for the desktop.
    QCOMPARE(Reader_Name(window.Combo1), QStringLiteral("eth0"));
    // Each relation is a pair of an interface and the relation's kind; first is the labelling
    // object, here the frame around the list.
    const auto labels = accessible(window.Combo1)->relations(QAccessible::Label);
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.first().first->text(QAccessible::Name), QStringLiteral(" ﾈｯﾄﾜｰｸｶｰﾄﾞ "));
    QCOMPARE(Unnamed_Reachable_Controls(&window), QStringList());
    // The field shows the value alone, with its leading blank.
    QCOMPARE(window.lblIPAddr->text(), QStringLiteral(" 192.168.1.23"));
    window.close();
}

// Captions count as links too: 10 and 11 belong to the mail link, 12 to 14 to the web link, whose
// address is split over two labels.
void TestDialogReader::aboutBoxLinksAreLinks_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("kind");
    QTest::newRow("E-Mail Address：") << 10 << QStringLiteral("メールのリンク、");
    QTest::newRow("the mail address") << 11 << QStringLiteral("メールのリンク、");
    QTest::newRow("URL Address：") << 12 << QStringLiteral("Web ページのリンク、");
    QTest::newRow("the host part") << 13 << QStringLiteral("Web ページのリンク、");
    QTest::newRow("the path part") << 14 << QStringLiteral("Web ページのリンク、");
}

void TestDialogReader::aboutBoxLinksAreLinks()
{
    QFETCH(int, index);
    QFETCH(QString, kind);
    TestContext ctx;
    INFO_VER box(ctx.context);
    showAndWait(&box);
    QLabel *link = box.Label1(index);
    QAccessibleInterface *iface = accessible(link);
    QCOMPARE(iface->role(), QAccessible::Link);
    QVERIFY(iface->state().linked);
    QCOMPARE(iface->text(QAccessible::Name), link->text());
    // The description is the kind of link followed by the tooltip without its surrounding blanks,
    // so a reader learns what following the link will do.
    QCOMPARE(iface->text(QAccessible::Description), kind + link->toolTip().trimmed());
    QCOMPARE(Reader_Name(box.findChild<QWidget *>(QStringLiteral("productName"))),
             QStringLiteral("Kiroda"));
    QCOMPARE(Unnamed_Reachable_Controls(&box), QStringList());
    box.close();
}

// The links take no keyboard focus; a reader follows one with its press action, as a click does.
void TestDialogReader::aboutBoxLinkPressFollowsTheLink()
{
    TestContext ctx;
    FakeLinkOpener links;
    ctx.context.links = &links;
    INFO_VER box(ctx.context);
    showAndWait(&box);
    QAccessibleActionInterface *mail = accessible(box.Label1(11))->actionInterface();
    QAccessibleActionInterface *web = accessible(box.Label1(14))->actionInterface();
    QVERIFY(mail && web);
    QVERIFY(mail->actionNames().contains(QAccessibleActionInterface::pressAction()));
    mail->doAction(QAccessibleActionInterface::pressAction());
    web->doAction(QAccessibleActionInterface::pressAction());
    // Two presses, two entries: each press opens its link exactly once, in the order pressed.
    QCOMPARE(links.opened.size(), 2);
    QCOMPARE(links.opened.at(0).scheme(), QStringLiteral("mailto"));
    QCOMPARE(links.opened.at(1).scheme(), QStringLiteral("https"));
    QVERIFY(box.isVisible()); // the box stays open
    box.close();
}

// Supplies main() with a QApplication, which widgets need. The moc file is included below because
// the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(TestDialogReader)
#include "tst_dialogreader.moc"
