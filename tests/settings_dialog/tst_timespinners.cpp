// The hour and minute spinners: arrows-only stepping without wrap of its own, the two-digit
// labels, the wrap at both ends, the minute-to-hour carry of the saved link flag, and loading
// from stored texts.
#include "settings/LoadedSettings.h"
#include "settings_dialog/TimeSpinPair.h"
#include "settings_dialog/UpDownSpinner.h"
#include "support/OpenWindows.h"

#include <QLabel>
#include <QtTest>

namespace {
// The values index the pair's label and spinner arrays, so hour is always 0 and minute 1. The data
// rows pass them on as plain int.
enum Spin
{
    HourSpin = 0,
    MinuteSpin = 1
};

// One pair on a window of its own, as the dialog builds it.
struct PairFixture
{
    // The labels and spinners are children of the window, which deletes them; the pair only points
    // at them. It also points at the fixture's settings, so a test can change OptRel after
    // construction and the handlers see the new value.
    explicit PairFixture(const QString &link)
    {
        settings.OptRel = link;
        window.resize(200, 60);
        for (int k = 0; k < 2; ++k) {
            pair.label[k] = new QLabel(&window);
            pair.label[k]->setGeometry(10 + 80 * k, 10, 39, 20);
            pair.spinner[k] = new UpDownSpinner(&window);
            pair.spinner[k]->setGeometry(31 + 80 * k, 12, 16, 16);
        }
        pair.settings = &settings;
        // The pair is handed over only when both labels, both spinners and the settings pointer
        // are in place.
        Connect_Time_Pair(pair);
        window.show();
    }
    // A mouse click on spinner k's upper (up) or lower (down) arrow.
    void click(int k, int direction)
    {
        UpDownSpinner *s = pair.spinner[k];
        // The point lies well inside one arrow. With the 16 by 16 spinners built above, a click up
        // lands at (8, 2) and a click down at (8, 13).
        const QPoint at(s->width() / 2, direction > 0 ? 2 : s->height() - 3);
        QTest::mouseClick(s, Qt::LeftButton, {}, at);
    }
    QStringList labels() const { return {pair.label[0]->text(), pair.label[1]->text()}; }
    QList<int> values() const { return {pair.spinner[0]->value(), pair.spinner[1]->value()}; }

    // Declared before the window, so it is destroyed after it: the spinners go away while the
    // settings they are connected to still exist.
    LoadedSettings settings;
    QWidget window;
    TimeSpinPair pair;
};
} // namespace

class TestTimeSpinners : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void spinnerStepsWithinItsRangeOnly();
    void keyboardArrowsStepToo();
    void settingTheValueRunsTheHandlerAtOnce();
    void arrowClick_data();
    void arrowClick();
    void loading_data();
    void loading();
    void storedTextStaysUntilItsSpinnerIsUsed();
    void linkFlagIsReadAtEachWrap();
};

void TestTimeSpinners::cleanup()
{
    // Runs after each test function and each data row. The fixtures are locals of the test, so
    // their windows must be gone by now.
    QCOMPARE(Open_Windows(), QStringList());
}

void TestTimeSpinners::spinnerStepsWithinItsRangeOnly()
{
    UpDownSpinner spinner;
    // One past each end of the hours 0 to 23. The extra values give a step beyond the end a place
    // to land, from which the pair can wrap it.
    spinner.setRange(-1, 24);
    QSignalSpy changed(&spinner, &UpDownSpinner::valueChanged);
    spinner.setValue(24);
    spinner.stepBy(1); // no wrap of its own: stays at the top
    QCOMPARE(spinner.value(), 24);
    spinner.setValue(-5);
    QCOMPARE(spinner.value(), -1);
    spinner.stepBy(-1);
    QCOMPARE(spinner.value(), -1);
    spinner.setValue(-1); // unchanged: no signal
    // Only two calls changed the value: the first set to 24, and the set to -5, which was cut to
    // -1 and reported as -1. The steps against either end add no signal.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(0).at(0).toInt(), 24);
    QCOMPARE(changed.at(1).at(0).toInt(), -1);
}

void TestTimeSpinners::keyboardArrowsStepToo()
{
    PairFixture f(QStringLiteral("1"));
    // 10:59 is one step short of a carry, so the single Up key has to change both labels. The two
    // Down keys then take the hour from 11 through 10 to 9, which must show as "09".
    Load_Time_Pair(f.pair, QStringLiteral("10"), QStringLiteral("59"));
    QTest::keyClick(f.pair.spinner[MinuteSpin], Qt::Key_Up);
    QCOMPARE(f.labels(), (QStringList{QStringLiteral("11"), QStringLiteral("00")}));
    QTest::keyClick(f.pair.spinner[HourSpin], Qt::Key_Down);
    QTest::keyClick(f.pair.spinner[HourSpin], Qt::Key_Down);
    QCOMPARE(f.labels(), (QStringList{QStringLiteral("09"), QStringLiteral("00")}));
}

void TestTimeSpinners::settingTheValueRunsTheHandlerAtOnce()
{
    PairFixture f(QStringLiteral("1"));
    // The label is read on the next line with no event loop in between, so a queued connection
    // would fail here.
    f.pair.spinner[MinuteSpin]->setValue(5);
    QCOMPARE(f.pair.label[MinuteSpin]->text(), QStringLiteral("05"));
    // Set to the top from outside: the nested runs wrap it and carry before setValue returns.
    f.pair.spinner[HourSpin]->setValue(23);
    // 60 is one past the last minute. The minute goes back to 0 and, as the link is "1", the hour
    // is carried on from 23, past its own end, to 0. The values are compared as well as the
    // labels, to show that no spinner is left resting on 60 or 24.
    f.pair.spinner[MinuteSpin]->setValue(60);
    QCOMPARE(f.labels(), (QStringList{QStringLiteral("00"), QStringLiteral("00")}));
    QCOMPARE(f.values(), (QList<int>{0, 0}));
}

void TestTimeSpinners::arrowClick_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("hour");
    QTest::addColumn<QString>("minute");
    QTest::addColumn<int>("spinner");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QList<int>>("values");

    const QString on = QStringLiteral("1");
    const QString off = QStringLiteral("0");
    // QTest takes the streamed values in the order and with the exact types of the addColumn
    // calls, so a new column needs its place in both.
    auto row = [](const char *name, const QString &link, const char *h, const char *m, int spin,
                  int dir, const char *hl, const char *ml, int hv, int mv) {
        QTest::newRow(name) << link << QString::fromLatin1(h) << QString::fromLatin1(m) << spin
                            << dir << QStringList{QString::fromLatin1(hl), QString::fromLatin1(ml)}
                            << QList<int>{hv, mv};
    };
    // The longest chain: minute 59 steps to 60 and wraps to 0, the carry steps hour 23 to 24, and
    // that wraps to 0 too. The next row runs the same chain downwards.
    row("minute up at 23:59 with link", on, "23", "59", MinuteSpin, +1, "00", "00", 0, 0);
    row("minute down at 00:00 with link", on, "00", "00", MinuteSpin, -1, "23", "59", 23, 59);
    row("minute up at 09:59 with link", on, "09", "59", MinuteSpin, +1, "10", "00", 10, 0);
    row("minute down at 10:00 with link", on, "10", "00", MinuteSpin, -1, "09", "59", 9, 59);
    row("minute up at 10:59 with link", on, "10", "59", MinuteSpin, +1, "11", "00", 11, 0);
    // Same start and click as the row before, but the link is "0": the minute still wraps from 59
    // to 00 while the hour stays at 10.
    row("minute up at 10:59 without link", off, "10", "59", MinuteSpin, +1, "10", "00", 10, 0);
    row("minute up at 23:59 without link", off, "23", "59", MinuteSpin, +1, "23", "00", 23, 0);
    row("minute down at 00:00 without link", off, "00", "00", MinuteSpin, -1, "00", "59", 0, 59);
    // The hour wraps whatever the link says, and never touches the minute; the link only governs
    // the way from minute to hour.
    row("hour up at 23 with link", on, "23", "30", HourSpin, +1, "00", "30", 0, 30);
    row("hour down at 00 with link", on, "00", "30", HourSpin, -1, "23", "30", 23, 30);
    row("hour up at 23 without link", off, "23", "30", HourSpin, +1, "00", "30", 0, 30);
    row("hour down at 00 without link", off, "00", "30", HourSpin, -1, "23", "30", 23, 30);
    // Steps between one and two digits, where a missing or surplus leading zero would show.
    row("hour 09 up", on, "09", "00", HourSpin, +1, "10", "00", 10, 0);
    row("hour 10 down", on, "10", "00", HourSpin, -1, "09", "00", 9, 0);
    row("minute 05 down", on, "12", "05", MinuteSpin, -1, "12", "04", 12, 4);
    row("minute 09 up", on, "12", "09", MinuteSpin, +1, "12", "10", 12, 10);
    // 59 is the last real minute, so arriving there must neither wrap nor carry.
    row("minute 58 up", on, "12", "58", MinuteSpin, +1, "12", "59", 12, 59);
}

void TestTimeSpinners::arrowClick()
{
    QFETCH(QString, link);
    QFETCH(QString, hour);
    QFETCH(QString, minute);
    QFETCH(int, spinner);
    QFETCH(int, direction);
    QFETCH(QStringList, labels);
    QFETCH(QList<int>, values);

    // A new pair for each row, so nothing is left over from the click before.
    PairFixture f(link);
    Load_Time_Pair(f.pair, hour, minute);
    f.click(spinner, direction);
    QCOMPARE(f.labels(), labels);
    QCOMPARE(f.values(), values);
}

void TestTimeSpinners::loading_data()
{
    QTest::addColumn<QString>("hour");
    QTest::addColumn<QString>("minute");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QList<int>>("values");

    auto row = [](const char *name, const char *h, const char *m, const char *hl, const char *ml,
                  int hv, int mv) {
        QTest::newRow(name) << QString::fromLatin1(h) << QString::fromLatin1(m)
                            << QStringList{QString::fromLatin1(hl), QString::fromLatin1(ml)}
                            << QList<int>{hv, mv};
    };
    row("two digits", "07", "30", "07", "30", 7, 30);
    row("top values", "23", "59", "23", "59", 23, 59);
    // The label keeps the stored text without padding, while the spinner takes the number.
    row("one digit shown as stored", "7", "5", "7", "5", 7, 5);
    // Numbers no label can show load as the default "00" rather than a time that never comes.
    row("hour 24 falls back", "24", "30", "00", "30", 0, 30);
    // Each field falls back by itself: the bad minute leaves hour 10 alone. The link is on in this
    // test, so the row also shows that loading 60 does not carry to 11.
    row("minute 60 falls back", "10", "60", "10", "00", 10, 0);
    row("negative falls back", "-1", "-3", "00", "00", 0, 0);
    row("far out falls back", "99", "1000", "00", "00", 0, 0);
    // 23.6 is rounded to 24, not cut to 23, and 24 is out of range, so the hour becomes 0.
    row("23.6 rounds out of range", "23.6", "00", "00", "00", 0, 0);
}

void TestTimeSpinners::loading()
{
    QFETCH(QString, hour);
    QFETCH(QString, minute);
    QFETCH(QStringList, labels);
    QFETCH(QList<int>, values);

    PairFixture f(QStringLiteral("1"));
    // Start from another time, as a pair that was used before would be.
    Load_Time_Pair(f.pair, QStringLiteral("12"), QStringLiteral("34"));
    // After 12:34, a field that the load failed to write would still show "12" or "34", which none
    // of the rows expects.
    Load_Time_Pair(f.pair, hour, minute);
    QCOMPARE(f.labels(), labels);
    QCOMPARE(f.values(), values);
}

void TestTimeSpinners::storedTextStaysUntilItsSpinnerIsUsed()
{
    PairFixture f(QStringLiteral("1"));
    Load_Time_Pair(f.pair, QStringLiteral("7"), QStringLiteral("5"));
    f.click(MinuteSpin, +1); // the minute spinner does not touch the hour label
    QCOMPARE(f.labels(), (QStringList{QStringLiteral("7"), QStringLiteral("06")}));
    // The step starts from the number 7, not from the text, and writes the label anew with two
    // digits: "08".
    f.click(HourSpin, +1);
    QCOMPARE(f.labels(), (QStringList{QStringLiteral("08"), QStringLiteral("06")}));
}

void TestTimeSpinners::linkFlagIsReadAtEachWrap()
{
    PairFixture f(QStringLiteral("0"));
    Load_Time_Pair(f.pair, QStringLiteral("10"), QStringLiteral("59"));
    // With the link at "0" the minute wraps from 59 to 00 and leaves the hour at 10.
    f.click(MinuteSpin, +1);
    QCOMPARE(f.labels(), (QStringList{QStringLiteral("10"), QStringLiteral("00")}));
    f.settings.OptRel = QStringLiteral("1"); // saved meanwhile
    // The pair is not connected again after the change. Going down from 00 wraps the minute to 59
    // and now takes the hour from 10 to 09, so the flag must be read when the wrap happens.
    f.click(MinuteSpin, -1);
    QCOMPARE(f.labels(), (QStringList{QStringLiteral("09"), QStringLiteral("59")}));
}

QTEST_MAIN(TestTimeSpinners)
#include "tst_timespinners.moc"
