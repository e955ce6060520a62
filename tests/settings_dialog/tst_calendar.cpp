// The calendar dialog: it opens on today, OK writes the picked date into the date label of the
// group it was opened for and nowhere else, Cancel writes nothing, and a click on a day hands
// the keyboard to OK.
#include "settings_dialog/CALEND.h"
#include "settings_dialog/CalendarGroup.h"
#include "settings_dialog/SETTEI.h"
#include "support/FakeMainWindow.h"
#include "support/OpenWindows.h"
#include "support/RecordingHelpViewer.h"
#include "support/TestContext.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include <functional>

namespace {
// Three different dates, none of them a day the tests pick, so a label written for the wrong group
// can be told from an untouched one.
const QStringList EarlierDates{QStringLiteral("2008/01/01"), QStringLiteral("2008/02/02"),
                               QStringLiteral("2008/03/03")};

// An open settings dialog with known dates in its three labels, and the means to work the modal
// calendar it opens.
struct Fixture
{
    Fixture()
    {
        // The order matters: reading the settings would fill in the dates, so they are replaced
        // afterwards, yet before the dialog is built, because its labels have to start with them.
        ctx.readSettings();
        ctx.context.help = &help;
        for (int g = 0; g < 3; ++g)
            ctx.settings.OptHiduke[g] = EarlierDates.at(g);
        main = std::make_unique<FakeMainWindow>(ctx.context, &ctx.roster);
        dialog = new SETTEI(ctx.context, main.get(), main.get());
        dialog->show();
    }
    QStringList dateLabels() const
    {
        return {dialog->Label2[0]->text(), dialog->Label2[1]->text(), dialog->Label2[2]->text()};
    }
    // Clicks the date button of group g and lets `answer` work the calendar while it is open.
    void pickWith(int g, std::function<void(CALEND *)> answer)
    {
        bool answered = false;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto *calendar = qobject_cast<CALEND *>(QApplication::activeModalWidget());
            if (!calendar || answered)
                return;
            // Set and stopped before the answer runs, because an answer may process events itself
            // and a further tick must not start it again.
            answered = true;
            poll.stop();
            answer(calendar);
            // A failed QCOMPARE or QVERIFY leaves only the answer function, not the test. Without
            // this reject the click would never return. The calendar object must still exist after
            // it has closed, as it is asked here.
            if (calendar->isVisible()) // a failed check left it open
                calendar->reject();
        });
        poll.start();
        QTest::mouseClick(dialog->Command2[g], Qt::LeftButton);
        QVERIFY2(answered, "the calendar did not open modally");
    }

    // Members are destroyed in reverse order, so the main window goes before the help viewer and
    // the context it was given.
    TestContext ctx;
    RecordingHelpViewer help;
    std::unique_ptr<FakeMainWindow> main;
    SETTEI *dialog = nullptr;
};

// The calendar's cell of a day of the shown month.
QRect dayCell(QCalendarWidget *calendar, int day)
{
    auto *view = calendar->findChild<QTableView *>();
    const QAbstractItemModel *model = view->model();
    // Row 0 holds the weekday names, so the search starts at the first week.
    for (int r = 1; r < model->rowCount(); ++r) {
        for (int c = 0; c < model->columnCount(); ++c) {
            const QModelIndex index = model->index(r, c);
            // A day of the previous month shows 20 or more only in the first week row.
            if (model->data(index).toInt() == day && !(r <= 1 && day > 20))
                return view->visualRect(index);
        }
    }
    // No cell shows that day; the caller gets an empty rectangle.
    return {};
}

// visualRect gives viewport coordinates, so the click must go to the viewport and not to the view.
// The day has to belong to the month on show, since no page is turned.
void clickDay(QCalendarWidget *calendar, int day)
{
    auto *view = calendar->findChild<QTableView *>();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, dayCell(calendar, day).center());
}
} // namespace

// Each test builds a Fixture, opens the calendar through a date button with pickWith and acts on
// it in a function that runs while it is open. Results are compared after pickWith returns, when
// the calendar has closed and the label has its final text.
class TestCalendar : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void okWithoutClickWritesTodayIntoThatGroupOnly_data();
    void okWithoutClickWritesTodayIntoThatGroupOnly();
    void closingWithoutOkWritesNothing_data();
    void closingWithoutOkWritesNothing();
    void clickOnDayMovesFocusToOk();
    void eachOpeningStartsOnToday();
    void earlierDateIsWrittenLikeAnyOther();
    void helpShowsTheInitialTabTopic();
    void lookOfTheCalendar();
};

// Runs after every test and data row, when the Fixture is already gone, and fails if a window was
// left open.
void TestCalendar::cleanup()
{
    QCOMPARE(Open_Windows(), QStringList());
}

void TestCalendar::okWithoutClickWritesTodayIntoThatGroupOnly_data()
{
    QTest::addColumn<int>("group");
    QTest::newRow("group 1") << 0;
    QTest::newRow("group 2") << 1;
    QTest::newRow("group 3") << 2;
}

// Opens the calendar for each group in turn and presses OK untouched. Calendar_Group has to hold
// the index of the button that was clicked, and the other two labels must keep their dates.
void TestCalendar::okWithoutClickWritesTodayIntoThatGroupOnly()
{
    QFETCH(int, group);
    Fixture f;
    // Filled inside the answer but compared outside, so a failure there ends the test itself.
    QDate shown;
    f.pickWith(group, [&](CALEND *calendar) {
        QCOMPARE(Calendar_Group, group);
        shown = calendar->MonthView1->selectedDate();
        QTest::mouseClick(calendar->Command1[0], Qt::LeftButton);
    });
    QCOMPARE(shown, QDate(2007, 3, 13)); // the fake clock's today
    QStringList expected = EarlierDates;
    expected[group] = QStringLiteral("2007/03/13");
    QCOMPARE(f.dateLabels(), expected);
    // Only the label: the date becomes a setting when the tab is saved.
    QCOMPARE(f.ctx.settings.OptHiduke[group], EarlierDates.at(group));
}

void TestCalendar::closingWithoutOkWritesNothing_data()
{
    QTest::addColumn<int>("how");
    QTest::newRow("cancel button") << 0;
    QTest::newRow("close box") << 1;
    QTest::newRow("escape key") << 2;
    QTest::newRow("enter on the focused cancel button") << 3;
}

// Picks a day first, so that there is a changed selection that could be written by mistake. The
// four ways of closing must all leave the three labels as they were.
void TestCalendar::closingWithoutOkWritesNothing()
{
    QFETCH(int, how);
    Fixture f;
    f.pickWith(1, [&](CALEND *calendar) {
        clickDay(calendar->MonthView1, 20);
        clickDay(calendar->MonthView1, 27);
        QCOMPARE(calendar->MonthView1->selectedDate(), QDate(2007, 3, 27));
        if (how == 0)
            QTest::mouseClick(calendar->Command1[1], Qt::LeftButton);
        else if (how == 1)
            calendar->close();
        else if (how == 2)
            QTest::keyClick(calendar, Qt::Key_Escape);
        else {
            // Keyboard focus needs an active window, so activation is awaited before the button
            // gets the focus.
            calendar->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(calendar));
            calendar->Command1[1]->setFocus();
            QTest::keyClick(calendar->Command1[1], Qt::Key_Return);
        }
        QVERIFY(!calendar->isVisible());
    });
    QCOMPARE(f.dateLabels(), EarlierDates);
}

void TestCalendar::clickOnDayMovesFocusToOk()
{
    Fixture f;
    f.pickWith(2, [&](CALEND *calendar) {
        calendar->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(calendar));
        // Puts the focus on the calendar first, so that finding it on OK afterwards is the result
        // of the click.
        calendar->MonthView1->setFocus();
        clickDay(calendar->MonthView1, 20);
        QCOMPARE(QApplication::focusWidget(), calendar->Command1[0]);
        // So Enter right after the click confirms that day.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!calendar->isVisible());
    });
    QCOMPARE(f.dateLabels(),
             (QStringList{EarlierDates.at(0), EarlierDates.at(1), QStringLiteral("2007/03/20")}));
}

// Stores a distant date in the label, moves the clock to 1 May 2007 and opens the calendar again.
// Selection and month page must both follow the clock.
void TestCalendar::eachOpeningStartsOnToday()
{
    Fixture f;
    f.pickWith(0, [&](CALEND *calendar) {
        calendar->MonthView1->setSelectedDate(QDate(2009, 7, 4));
        QTest::mouseClick(calendar->Command1[0], Qt::LeftButton);
    });
    QCOMPARE(f.dialog->Label2[0]->text(), QStringLiteral("2009/07/04"));
    f.ctx.clock.set(QDateTime(QDate(2007, 5, 1), QTime(9, 0)));
    QDate shown;
    int shownMonth = 0;
    f.pickWith(0, [&](CALEND *calendar) {
        shown = calendar->MonthView1->selectedDate();
        shownMonth = calendar->MonthView1->monthShown();
        calendar->reject();
    });
    QCOMPARE(shown, QDate(2007, 5, 1)); // not the label's 2009/07/04
    QCOMPARE(shownMonth, 5);
}

// 2 March lies before the clock's 13 March; past days are accepted, and day and month are padded
// to two digits.
void TestCalendar::earlierDateIsWrittenLikeAnyOther()
{
    Fixture f;
    f.pickWith(1, [&](CALEND *calendar) {
        clickDay(calendar->MonthView1, 2);
        QTest::mouseClick(calendar->Command1[0], Qt::LeftButton);
    });
    QCOMPARE(f.dialog->Label2[1]->text(), QStringLiteral("2007/03/02"));
}

void TestCalendar::helpShowsTheInitialTabTopic()
{
    Fixture f;
    f.pickWith(0, [&](CALEND *calendar) {
        QTest::mouseClick(calendar->Command1[2], Qt::LeftButton);
        QVERIFY(calendar->isVisible()); // help leaves it open
        // Compares the whole list, so exactly one help call with the calendar as its window is
        // accepted.
        QCOMPARE(f.help.topics(), (QList<QPair<QWidget *, int>>{{calendar, 10028}}));
        calendar->reject();
    });
    QCOMPARE(f.dateLabels(), EarlierDates);
}

void TestCalendar::lookOfTheCalendar()
{
    Fixture f;
    f.pickWith(0, [&](CALEND *calendar) {
        QVERIFY(QTest::qWaitForWindowExposed(calendar));
        QCOMPARE(calendar->windowTitle(), QStringLiteral("日付の設定 （ｶﾚﾝﾀﾞｰ形式）"));
        // 15 twips make a pixel at 96 dpi: 5010 / 15 = 334 and 5550 / 15 = 370.
        QCOMPARE(calendar->size(), QSize(334, 370)); // 5010 x 5550 twips
        QCOMPARE(calendar->Label1[0]->text(),
                 QStringLiteral("日付を設定して、OKボタンを押して下さい。"));
        QCOMPARE(calendar->Label1[0]->palette().color(QPalette::WindowText), QColor(255, 255, 0));
        const QStringList tips{QStringLiteral(" OK "), QStringLiteral(" キャンセル "),
                               QStringLiteral(" ヘルプ ")};
        for (int i = 0; i < 3; ++i)
            QCOMPARE(calendar->Command1[i]->toolTip(), tips.at(i));
        const QImage shot = calendar->grab().toImage();
        // A point near the corner, taken as a sample of the grey background.
        QCOMPARE(shot.pixelColor(3, 3), QColor(128, 128, 128));
        // The picture is saved only when this variable is set. The directory must already exist,
        // because saving an image does not create it.
        const QString dir = qEnvironmentVariable("KIRODA_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            QVERIFY(shot.save(dir + QStringLiteral("/calendar.png")));
        calendar->reject();
    });
}

// Widgets need a full QApplication, which this macro creates.
QTEST_MAIN(TestCalendar)
#include "tst_calendar.moc"
