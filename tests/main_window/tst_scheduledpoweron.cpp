// The scheduled power-on: ticks of Timer1 at set clock times fire the armed groups whose date,
// hour and minute are now (command, notice, disarm), once per minute; the arming toggle.
#include "MainWindowFixture.h"
#include "settings/SettingsTable.h"
#include "wake/WakeErrors.h"

#include <QLabel>

namespace {
// The success text; the checks below also compare a notice with it to decide which icon to expect:
// Information when equal, Exclamation otherwise.
const QString Notice = QStringLiteral("指定の時間です。　コンピュータの電源をＯＮにしました。　");
const QString NoticeTitle = QStringLiteral("電源ON 確認");

// What each box notes as it opens: its title, what had been sent by then and the armed texts
// in memory.
NotingBoxes::Note titleSentArmed(MainWindowFixture &f)
{
    // The lambda holds the fixture by reference and reads it when a box opens, not when the lambda
    // is made, so the fixture must outlive it. A note ending in "sent 3 | armed 100" shows that
    // slot 3 had been sent and group 1 was not yet disarmed when the box appeared.
    return [&f](const BoxRequest &request) {
        QString armed;
        for (int g = 0; g < 3; ++g)
            armed += f.test.settings.OptTimer[g];
        // The three texts go into one arg() call, so a percent sign inside a title would not be
        // taken for a placeholder.
        return QStringLiteral("%1 | sent %2 | armed %3")
            .arg(request.title, f.sentSlotsText(), armed);
    };
}

// Gives one character per group, in group order. A "?" stands where the menu's check mark and the
// toolbar button disagree, so comparing the result with "000" or "100" also proves that the two
// agree.
QString armedOnScreen(KIRODA &w)
{
    QString shown;
    for (int g = 0; g < 3; ++g) {
        const bool mark = w.actions().mnuFileTimerCompOn[g]->isChecked();
        // The toolbar buttons of groups 0, 1 and 2 are at 7, 9 and 11.
        const bool pressed = w.Toolbar1Button(7 + 2 * g)->isChecked();
        shown += mark == pressed ? (mark ? QLatin1Char('1') : QLatin1Char('0')) : QLatin1Char('?');
    }
    return shown;
}
} // namespace

// Each test stores its settings first, then starts the window, which loads them, then sets the
// test clock and calls Timer1_Timer() itself, so nothing waits for real time. The outcome is read
// in several places that must agree: the boxes shown, the slots sent, and the armed state on disk,
// in memory and on screen.
class TestScheduledPowerOn : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    // Qt Test calls a slot ending in _data first and then runs the slot of the same name once for
    // each row it added.
    void schedule_data();
    void schedule();
    void failedWakeIsNoticedAsFailed_data();
    void failedWakeIsNoticedAsFailed();
    void tickWhileNoticeOpenDoesNotFireAgain();
    void sameMinuteWhileTheFirstNoticeStaysOpen();
    void tickRefreshesDateAndTime();
    void toggleSavesAtOnce();
};

void TestScheduledPowerOn::cleanup()
{
    // Runs after every test and every data row, so a window left open is reported against the row
    // that left it.
    QCOMPARE(Open_Windows(), QStringList());
}

// Each step is "hh:mm:ss tick" or "hh:mm:ss arm g" (g = 1 to 3) on 2007/03/13.
void TestScheduledPowerOn::schedule_data()
{
    // The values of each row below are streamed in the order of these columns, and their types
    // must match those named in QFETCH.
    QTest::addColumn<QStringList>("armed");    // OptTimer(0..2) as stored
    QTest::addColumn<QStringList>("schedule"); // per group: date hh mm
    QTest::addColumn<QList<int>>("ticked");    // slots ticked with complete addresses
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("boxes");  // noted as each box opened
    QTest::addColumn<QString>("armedAfter"); // OptTimer(0..2) on disk afterwards
    QTest::addColumn<QString>("notice");     // the text of every notice shown

    // Date, hour and minute are split at the blanks later, so each text needs exactly these three
    // parts.
    const QString today = QStringLiteral("2007/03/13 10 05");
    // The same day at 23:59, a minute that no step reaches.
    const QString never = QStringLiteral("2007/03/13 23 59");
    // Fixes the order of a firing: slot 3 is already sent when the notice opens, and group 1 is
    // still armed.
    const QString notice1 = NoticeTitle + QStringLiteral(" | sent 3 | armed 100");

    // The second tick at 10:05:53 still matches the stored minute, yet only one note is expected.
    QTest::newRow("two ticks in one minute: fires once")
        << QStringList{"1", "0", "0"} << QStringList{today, never, never} << QList<int>{3}
        << QStringList{"10:05:20 tick", "10:05:53 tick"} << QStringList{notice1} << "000" << Notice;
    // Slots 3, 14 and 25 lie one in each group. The armed text goes from 111 to 011 to 001, so
    // each group must be disarmed before the notice of the next one opens.
    QTest::newRow("three groups in the same minute: in group order")
        << QStringList{"1", "1", "1"} << QStringList{today, today, today} << QList<int>{3, 14, 25}
        << QStringList{"10:05:20 tick"}
        << QStringList{NoticeTitle + " | sent 3 | armed 111",
                       NoticeTitle + " | sent 3,14 | armed 011",
                       NoticeTitle + " | sent 3,14,25 | armed 001"}
        << "000" << Notice;
    // No box is expected here, so the notice column is only a filler; the same holds for the other
    // rows with an empty box list.
    QTest::newRow("past date: never fires, stays armed")
        << QStringList{"1", "0", "0"} << QStringList{"2007/03/12 10 05", never, never}
        << QList<int>{3} << QStringList{"10:05:20 tick", "10:05:53 tick"} << QStringList{} << "100"
        << Notice;
    QTest::newRow("the minute before and after: nothing")
        << QStringList{"1", "0", "0"} << QStringList{today, never, never} << QList<int>{3}
        << QStringList{"10:04:59 tick", "10:06:00 tick"} << QStringList{} << "100" << Notice;
    // The tick at 10:05:10 finds nothing armed. It must not use up the minute, or the tick at
    // 10:05:59 would fire nothing.
    QTest::newRow("armed during the minute: the next tick fires")
        << QStringList{"0", "0", "0"} << QStringList{today, never, never} << QList<int>{3}
        << QStringList{"10:05:10 tick", "10:05:40 arm 1", "10:05:59 tick"} << QStringList{notice1}
        << "000" << Notice;
    QTest::newRow("09:05 is compared with its leading zero")
        << QStringList{"1", "0", "0"} << QStringList{"2007/03/13 09 05", never, never}
        << QList<int>{3} << QStringList{"09:05:30 tick"} << QStringList{notice1} << "000" << Notice;
    // The clock gives "09" while the store holds "9": the hours are compared as texts, not as
    // numbers, so they never match.
    QTest::newRow("hour stored without its zero: never fires")
        << QStringList{"1", "0", "0"} << QStringList{"2007/03/13 9 05", never, never}
        << QList<int>{3} << QStringList{"09:05:30 tick"} << QStringList{} << "100" << Notice;
    // The expected "2" is a marker as well: the end of schedule() checks this row separately,
    // because disk and screen differ.
    QTest::newRow("armed text 2: shown armed, but only exactly 1 fires")
        << QStringList{"2", "0", "0"} << QStringList{today, never, never} << QList<int>{3}
        << QStringList{"10:05:30 tick"} << QStringList{} << "2" << Notice;
    // The notice says that the wake failed, and why (the warning of the command has no number).
    QTest::newRow("group without any address: warning, notice of the failure, disarmed")
        << QStringList{"0", "1", "0"} << QStringList{never, today, never} << QList<int>{3}
        << QStringList{"10:05:30 tick"}
        << QStringList{QStringLiteral("設定確認 | sent  | armed 010"),
                       NoticeTitle + QStringLiteral(" | sent  | armed 010")}
        << "000"
        << QStringLiteral(
               "指定の時間（2007/03/13 10:05）です。　\n「Workgroup 2」のコンピュータの電源"
               "をＯＮにできませんでした（MACｱﾄﾞﾚｽ未設定）。　");
    // The step "arm 1" is a toggle, so on a group that is already armed it disarms.
    QTest::newRow("disarmed by the user before the minute: nothing")
        << QStringList{"1", "0", "0"} << QStringList{today, never, never} << QList<int>{3}
        << QStringList{"10:04:40 arm 1", "10:05:20 tick"} << QStringList{} << "000" << Notice;
}

void TestScheduledPowerOn::schedule()
{
    QFETCH(QStringList, armed);
    QFETCH(QStringList, schedule);
    QFETCH(QList<int>, ticked);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, boxes);
    QFETCH(QString, armedAfter);
    QFETCH(QString, notice);

    MainWindowFixture f;
    for (int g = 0; g < 3; ++g) {
        // "2007/03/13 10 05" becomes the date, the hour "10" and the minute "05".
        const QStringList parts = schedule[g].split(QLatin1Char(' '));
        f.save(Section::Config, Key::Of(&LoadedSettings::OptTimer, g), armed[g]);
        f.save(Section::Config, Key::Of(&LoadedSettings::OptHiduke, g), parts[0]);
        // OptTime holds hour and minute in pairs: group 0 has entries 0 and 1, group 2 has entries
        // 4 and 5.
        f.save(Section::Config, Key::Of(&LoadedSettings::OptTime, 2 * g), parts[1]);
        f.save(Section::Config, Key::Of(&LoadedSettings::OptTime, 2 * g + 1), parts[2]);
    }
    for (int i : ticked)
        f.saveSlot(i, true);
    // Adds a note per box, while the boxes are still recorded in f.test.boxes, which the checks
    // further down read.
    NotingBoxes noting(f, titleSentArmed(f));
    f.test.context.boxes = &noting;
    KIRODA &v = f.start();

    for (const QString &step : steps) {
        const QStringList parts = step.split(QLatin1Char(' '));
        f.test.clock.set(
            QDateTime(QDate(2007, 3, 13), QTime::fromString(parts[0], QStringLiteral("hh:mm:ss"))));
        // The menu commands are numbered from 1 as in the steps, whereas the arrays of settings
        // count the groups from 0.
        if (parts[1] == QLatin1String("tick"))
            v.Timer1_Timer();
        else
            QVERIFY(f.trigger(QStringLiteral("mnuFileTimerCompOn") + parts[2]));
    }
    // The whole list is compared, so a box too many, a missing one or a wrong order fails too.
    QCOMPARE(noting.notes, boxes);
    for (const ScriptedMessageBoxes::Shown &shown : f.test.boxes.shown()) {
        // Other boxes, such as the warning about the missing address, are covered by their noted
        // titles only.
        if (shown.request.title != NoticeTitle)
            continue;
        QCOMPARE(shown.request.text, notice);
        QCOMPARE(shown.request.icon,
                 notice == Notice ? BoxIcon::Information : BoxIcon::Exclamation);
        QCOMPARE(shown.request.buttons, BoxButtons::Ok);
        QCOMPARE(shown.owner, &v);
    }
    // Read back from the disk, since a change made only in memory would be lost at the next start.
    QString onDisk;
    for (int g = 0; g < 3; ++g)
        onDisk += f.test.temp.valueOnDisk(Section::Config, Key::Of(&LoadedSettings::OptTimer, g));
    // With "2" stored, the disk keeps "200" while the screen shows "100"; in the other rows disk,
    // screen and memory hold the same text.
    if (armedAfter == QLatin1String("2")) { // kept as stored, shown armed
        QCOMPARE(onDisk, QStringLiteral("200"));
        QCOMPARE(armedOnScreen(v), QStringLiteral("100"));
    } else {
        QCOMPARE(onDisk, armedAfter);
        QCOMPARE(armedOnScreen(v), armedAfter);
        QCOMPARE(f.test.settings.OptTimer[0] + f.test.settings.OptTimer[1] +
                     f.test.settings.OptTimer[2],
                 armedAfter);
    }
}

// A firing whose command ended with its error box is not noticed as a success: the notice names
// the group, its time and the box's number. The group is disarmed all the same.
void TestScheduledPowerOn::failedWakeIsNoticedAsFailed_data()
{
    QTest::addColumn<int>("failSendAt"); // the n-th send fails (0: none does)
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("octet5"); // the last octet of slot 5
    QTest::addColumn<QList<int>>("sent");
    QTest::addColumn<QStringList>("boxes");

    // The group name is stored with a blank on each side but expected here without them, so the
    // notice has to trim it.
    const auto failed = [](int error) {
        return QStringLiteral(
                   "指定の時間（2007/03/13 10:05）です。　\n「総務部」のコンピュータの電源を"
                   "ＯＮにできませんでした（エラー%1）。　")
            .arg(error);
    };
    // The first failure ends the command: slot 5 is not sent either. The error box comes before
    // the notice.
    QTest::newRow("no route for the first computer: エラー6")
        << 1 << int(WakeError::NoRoute) << "05" << QList<int>{}
        << QStringList{QStringLiteral("エラー6"), failed(6)};
    // Slot 3 went out before the failure and still counts as sent, yet the notice reports the
    // group as failed.
    QTest::newRow("refused for the second computer: エラー5")
        << 2 << int(WakeError::SendRefused) << "05" << QList<int>{3}
        << QStringList{QStringLiteral("エラー5"), failed(5)};
    // No send is made to fail here; the error comes from reading slot 5's address, after slot 3
    // has been sent.
    QTest::newRow("an octet that is not hexadecimal: エラー1")
        << 0 << 0 << "G" << QList<int>{3} << QStringList{QStringLiteral("エラー1"), failed(1)};
    QTest::newRow("every computer sent: the notice of success")
        << 0 << 0 << "05" << QList<int>{3, 5} << QStringList{Notice};
}

void TestScheduledPowerOn::failedWakeIsNoticedAsFailed()
{
    QFETCH(int, failSendAt);
    QFETCH(int, error);
    QFETCH(QString, octet5);
    QFETCH(QList<int>, sent);
    QFETCH(QStringList, boxes);

    MainWindowFixture f;
    f.save(Section::Config, Key::Of(&LoadedSettings::OptTimer, 0), QStringLiteral("1"));
    f.save(Section::Config, Key::Of(&LoadedSettings::OptHiduke, 0), QStringLiteral("2007/03/13"));
    f.save(Section::Config, Key::Of(&LoadedSettings::OptTime, 0), QStringLiteral("10"));
    f.save(Section::Config, Key::Of(&LoadedSettings::OptTime, 1), QStringLiteral("05"));
    f.save(Section::Computer_Name, Key::Of(&LoadedSettings::OptGroupName, 0),
           QStringLiteral(" 総務部 "));
    f.saveSlot(3, true);
    f.saveSlot(5, true);
    // The first index is the octet and the second the slot, both counted from 0. This must follow
    // saveSlot(5), which stores a complete address that would replace the octet.
    f.save(Section::MAC_Address, Key::Of(&LoadedSettings::OptMAC_Add, 5, 5), octet5);
    KIRODA &w = f.start();
    if (failSendAt > 0)
        f.test.endpoint->failSend(failSendAt, error);

    f.test.clock.set(QDateTime(QDate(2007, 3, 13), QTime(10, 5, 20)));
    w.Timer1_Timer();
    QCOMPARE(f.test.boxes.texts(), boxes);
    QCOMPARE(f.sentSlots(), sent);
    // The notice is the last box in each row, after the error box if there is one.
    const BoxRequest &notice = f.test.boxes.shown().last().request;
    QCOMPARE(notice.title, NoticeTitle);
    QCOMPARE(notice.icon, boxes.last() == Notice ? BoxIcon::Information : BoxIcon::Exclamation);
    QCOMPARE(notice.buttons, BoxButtons::Ok);
    QCOMPARE(f.test.temp.valueOnDisk(Section::Config, Key::Of(&LoadedSettings::OptTimer, 0)),
             QStringLiteral("0"));
    QCOMPARE(armedOnScreen(w), QStringLiteral("000"));
}

// The notice is modal: ticks keep arriving while it is open. The group fires once for its minute
// and the order stays command, notice, disarm.
void TestScheduledPowerOn::tickWhileNoticeOpenDoesNotFireAgain()
{
    MainWindowFixture f;
    f.save(Section::Config, Key::Of(&LoadedSettings::OptTimer, 0), QStringLiteral("1"));
    f.save(Section::Config, Key::Of(&LoadedSettings::OptHiduke, 0), QStringLiteral("2007/03/13"));
    f.save(Section::Config, Key::Of(&LoadedSettings::OptTime, 0), QStringLiteral("10"));
    f.save(Section::Config, Key::Of(&LoadedSettings::OptTime, 1), QStringLiteral("05"));
    f.saveSlot(3, true);
    KIRODA &w = f.start();
    f.test.clock.set(QDateTime(QDate(2007, 3, 13), QTime(10, 5, 20)));
    QString armedWhileOpen;
    // Runs inside the outer Timer1_Timer() call, as a timer event would during a modal box. If the
    // inner tick fired the group again, a second notice and a second send would show up below.
    f.test.boxes.setWhileOpen([&](const BoxRequest &) {
        armedWhileOpen = f.test.settings.OptTimer[0] + armedOnScreen(w);
        f.test.clock.advanceSecs(33); // 10:05:53, the next tick of the same minute
        w.Timer1_Timer();
    });
    w.Timer1_Timer();
    QCOMPARE(f.test.boxes.texts(), QStringList{Notice});
    QCOMPARE(f.sentSlots(), QList<int>{3});
    // The first "1" is the setting in memory and "100" is the screen: the group stays armed until
    // its notice closes.
    QCOMPARE(armedWhileOpen, QStringLiteral("1100"));
    QCOMPARE(f.test.temp.valueOnDisk(Section::Config, Key::Of(&LoadedSettings::OptTimer, 0)),
             QStringLiteral("0"));
    QCOMPARE(armedOnScreen(w), QStringLiteral("000"));
}

// Unattended: group 1's notice stays open past the scheduled minute, and a tick of the next
// minute arrives meanwhile. Group 2, due in the same minute, is still sent, noticed and disarmed
// when the first notice closes, each once.
void TestScheduledPowerOn::sameMinuteWhileTheFirstNoticeStaysOpen()
{
    MainWindowFixture f;
    for (int g : {0, 1}) {
        f.save(Section::Config, Key::Of(&LoadedSettings::OptTimer, g), QStringLiteral("1"));
        f.save(Section::Config, Key::Of(&LoadedSettings::OptHiduke, g),
               QStringLiteral("2007/03/13"));
        f.save(Section::Config, Key::Of(&LoadedSettings::OptTime, 2 * g), QStringLiteral("10"));
        f.save(Section::Config, Key::Of(&LoadedSettings::OptTime, 2 * g + 1), QStringLiteral("05"));
    }
    // Slot 3 belongs to group 1 and slot 14 to group 2, so the slots sent tell which group has
    // fired.
    f.saveSlot(3, true);
    f.saveSlot(14, true);
    NotingBoxes noting(f, titleSentArmed(f));
    f.test.context.boxes = &noting;
    KIRODA &w = f.start();
    f.test.clock.set(QDateTime(QDate(2007, 3, 13), QTime(10, 5, 50)));
    // When group 2's turn comes the clock already reads 10:06:23, so comparing its 10:05 with the
    // clock afresh would miss it. That it was due has to be settled by the tick of 10:05:50.
    f.test.boxes.setWhileOpen([&](const BoxRequest &) { // group 1's notice, left open into 10:06
        f.test.clock.set(QDateTime(QDate(2007, 3, 13), QTime(10, 6, 23)));
        w.Timer1_Timer();
    });
    w.Timer1_Timer();
    // Between the two notes the armed text goes from 110 to 010: group 1 is disarmed after its own
    // notice and before group 2's opens. The inner ticks add no note.
    QCOMPARE(noting.notes, (QStringList{NoticeTitle + QStringLiteral(" | sent 3 | armed 110"),
                                        NoticeTitle + QStringLiteral(" | sent 3,14 | armed 010")}));
    QCOMPARE(f.sentSlots(), (QList<int>{3, 14}));
    QCOMPARE(f.test.boxes.texts(), (QStringList{Notice, Notice}));
    QString onDisk;
    for (int g = 0; g < 3; ++g)
        onDisk += f.test.temp.valueOnDisk(Section::Config, Key::Of(&LoadedSettings::OptTimer, g));
    QCOMPARE(onDisk, QStringLiteral("000"));
    QCOMPARE(armedOnScreen(w), QStringLiteral("000"));
}

// The time panel uses a 12-hour clock with two digits: 00:30 is shown as 12:30 with the morning
// text and 13:05 as 01:05 with the afternoon text. The second tick shows that both panels follow
// the clock.
void TestScheduledPowerOn::tickRefreshesDateAndTime()
{
    MainWindowFixture f;
    KIRODA &w = f.start();
    f.test.clock.set(QDateTime(QDate(2008, 1, 5), QTime(0, 30, 10)));
    w.Timer1_Timer();
    QCOMPARE(w.StatusPanel(4)->text(), QStringLiteral("2008/01/05"));
    // The morning text is taken from the locale, so the check does not depend on the language of
    // the machine.
    QCOMPARE(w.StatusPanel(5)->text(), QLocale().amText() + QStringLiteral(" 12:30"));
    f.test.clock.set(QDateTime(QDate(2008, 12, 25), QTime(13, 5)));
    w.Timer1_Timer();
    QCOMPARE(w.StatusPanel(4)->text(), QStringLiteral("2008/12/25"));
    QCOMPARE(w.StatusPanel(5)->text(), QLocale().pmText() + QStringLiteral(" 01:05"));
}

void TestScheduledPowerOn::toggleSavesAtOnce()
{
    MainWindowFixture f;
    KIRODA &w = f.start();
    // The index counts from 0, so this is the third group, "001" on screen. No tick or closing of
    // the window comes before the check, so the toggle itself must write the setting to disk.
    w.Toggle_Armed(2);
    QCOMPARE(f.test.temp.valueOnDisk(Section::Config, Key::Of(&LoadedSettings::OptTimer, 2)),
             QStringLiteral("1"));
    QCOMPARE(f.test.settings.OptTimer[2], QStringLiteral("1"));
    QCOMPARE(armedOnScreen(w), QStringLiteral("001"));
    // The second toggle must store "0" rather than remove the entry or leave it empty.
    w.Toggle_Armed(2);
    QCOMPARE(f.test.temp.valueOnDisk(Section::Config, Key::Of(&LoadedSettings::OptTimer, 2)),
             QStringLiteral("0"));
    QCOMPARE(f.test.settings.OptTimer[2], QStringLiteral("0"));
    QCOMPARE(armedOnScreen(w), QStringLiteral("000"));
}

// Supplies main() with the application object that widgets need. The class is declared in this
// source file, so the moc output has to be included after it.
QTEST_MAIN(TestScheduledPowerOn)
#include "tst_scheduledpoweron.moc"
