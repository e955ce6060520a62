// The system name table and the status bar's date and time texts.
#include "support/FakeClock.h"
#include "system/DateTexts.h"
#include "system/SystemProbes.h"

#include <QtTest>

// Checks the mapping from platform and version numbers to a system name, and the formatting of a
// given moment as date and time texts. Table rows supply the inputs and expected texts, so a new
// case is normally just another row. The date and time functions leave their results in globals,
// so each test calls them before comparing, and a fake clock fixes the moment.
class TestSystemProbes : public QObject
{
    Q_OBJECT
private slots:
    void osName_data();
    void osName();
    void runningSystemHasNoDesignName();
    void dateTimeStrings_data();
    void dateTimeStrings();
    void shortDateMatchesTodayString();
};

void TestSystemProbes::osName_data()
{
    QTest::addColumn<uint>("platform");
    QTest::addColumn<uint>("major");
    QTest::addColumn<uint>("minor");
    QTest::addColumn<QString>("name");
    QTest::newRow("1.x.0 is 95") << 1u << 4u << 0u << "Windows 95";
    QTest::newRow("1.x.10 is 98") << 1u << 4u << 10u << "Windows 98";
    QTest::newRow("1.x.90 is Me") << 1u << 4u << 90u << "Windows Me";
    QTest::newRow("2.4.0 is NT") << 2u << 4u << 0u << "Windows NT";
    QTest::newRow("2.4.1 is NT") << 2u << 4u << 1u << "Windows NT";
    QTest::newRow("2.5.0 is 2000") << 2u << 5u << 0u << "Windows 2000";
    QTest::newRow("2.5.1 is XP") << 2u << 5u << 1u << "Windows XP";
    QTest::newRow("2.5.2 is XP") << 2u << 5u << 2u << "Windows XP";
    QTest::newRow("2.6.0 is Vista") << 2u << 6u << 0u << "Windows Vista";
    // An unlisted pair gives an empty name rather than the nearest one: 2.6.0 is Vista, but 2.6.1
    // yields nothing.
    QTest::newRow("2.6.1 is nothing") << 2u << 6u << 1u << "";
    // Major 10 with minor 0 gets the same name as 2.5.0, so the major number alone does not rule a
    // name out.
    QTest::newRow("2.10.0 is 2000") << 2u << 10u << 0u << "Windows 2000";
    QTest::newRow("failed query (zeros)") << 0u << 0u << 0u << "";
    QTest::newRow("platform 3") << 3u << 5u << 1u << "";
}

void TestSystemProbes::osName()
{
    QFETCH(uint, platform);
    QFETCH(uint, major);
    QFETCH(uint, minor);
    QFETCH(QString, name);
    QCOMPARE(Os_Name_For(OsVersionRecord{platform, major, minor}), name);
}

void TestSystemProbes::runningSystemHasNoDesignName()
{
    QCOMPARE(Get_OS_Name(), QString());
    // Returns nothing here; the result is read from Appearance_Current, so this call must come
    // before the comparison.
    Get_Appearance_Scheme();
    QCOMPARE(Appearance_Current, QString());
}

void TestSystemProbes::dateTimeStrings_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    QTest::newRow("5 January") << QDateTime(QDate(2008, 1, 5), QTime(9, 7)) << "2008/01/05"
                               << "午前 09:07";
    QTest::newRow("25 December") << QDateTime(QDate(2007, 12, 25), QTime(12, 0)) << "2007/12/25"
                                 << "午後 12:00";
    // The hour is on a 12-hour scale where 0 shows as 12, while 13 becomes 13 - 12 = 1, padded to
    // 01.
    QTest::newRow("00:30 is 12:30 morning")
        << QDateTime(QDate(2007, 3, 13), QTime(0, 30)) << "2007/03/13"
        << "午前 12:30";
    QTest::newRow("13:05 is 01:05 afternoon")
        << QDateTime(QDate(2007, 3, 13), QTime(13, 5)) << "2007/03/13"
        << "午後 01:05";
    // The 59 seconds are dropped, not rounded up, so the text stays at 11:59.
    QTest::newRow("23:59") << QDateTime(QDate(2007, 3, 13), QTime(23, 59, 59)) << "2007/03/13"
                           << "午後 11:59";
}

void TestSystemProbes::dateTimeStrings()
{
    QFETCH(QDateTime, now);
    QFETCH(QString, date);
    QFETCH(QString, time);
    FakeClock clock(now);
    Make_Date_Time_Strings(clock, QLocale(QLocale::Japanese, QLocale::Japan));
    QCOMPARE(Today_String, date);
    QCOMPARE(Now_Time_String, time);
}

void TestSystemProbes::shortDateMatchesTodayString()
{
    // The default power-on date and the status bar's date are the same text.
    FakeClock clock(QDateTime(QDate(2007, 3, 13), QTime(8, 0)));
    Make_Date_Time_Strings(clock);
    QCOMPARE(Short_Date_Text(clock.now().date()), Today_String);
    // The literal pins the format itself; the comparison above would also pass if both texts
    // changed in the same way.
    QCOMPARE(Short_Date_Text(QDate(2007, 3, 13)), QStringLiteral("2007/03/13"));
}

QTEST_GUILESS_MAIN(TestSystemProbes)
#include "tst_systemprobes.moc"
