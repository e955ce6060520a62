// The start-up reading: the keys written on a first start, the defaults and their write-backs,
// the window size rewrites and the centred position.
#include "settings/LoadedSettings.h"
#include "settings/SettingsTable.h"
#include "settings/StartupReading.h"
#include "support/TempStore.h"

#include <QtTest>

// Checks how stored settings become loaded values and what the reading leaves behind in the store.
// A test prepares a TempStore, empty or filled through Save or writeRaw, runs both reading steps
// with readAll, then checks LoadedSettings in memory and, except in the octet test, the text on
// disk. Both sides matter because a default has to be used at once and, for most keys, also
// written back. Store and settings are locals of each test, so no row or test sees what another
// one wrote.
class TestStartupReading : public QObject
{
    Q_OBJECT
private slots:
    void firstStartWritesExactlyTheDefaults();
    void windowSize_data();
    void windowSize();
    void placement_data();
    void placement();
    void emptyTextIsReplacedByDefault();
    void storedValuesAreKept();
    void octetKeysKeepTheirIndexOrder();

private:
    // Passed in as the current day, so the default dates expected below don't depend on when the
    // test runs.
    static const QDate Today;
    // Screen of 1280 x 1024 pixels at 96 dpi.
    static constexpr QSize Screen{19200, 15360};
    // Runs the two reading steps on the same store and settings, the logo first. The screen size
    // is in units of 1/15 pixel: 1280 x 15 = 19200 and 1024 x 15 = 15360, the same unit as the
    // window sizes and positions in the tests.
    void readAll(SettingsStore &store, LoadedSettings &s)
    {
        Read_Logo_Setting(store, s);
        Read_Remaining_Settings(store, s, Screen, Today);
    }
};

const QDate TestStartupReading::Today(2007, 3, 5);

// Starts from an empty store and compares the complete key list as well as the values, so a key
// written by mistake fails the test just as a missing one does.
void TestStartupReading::firstStartWritesExactlyTheDefaults()
{
    TempStore temp;
    LoadedSettings s;
    readAll(temp.store(), s);

    // Keyed as "section/key". These ten entries and the loops below (9 + 30 + 6) make 55 keys. A
    // new setting that is written on a first start has to be added here.
    QMap<QString, QString> expected{
        {QStringLiteral("Config/OptLogo"), QStringLiteral("1")},
        {QStringLiteral("Config/OptDbl"), QStringLiteral("0")},
        {QStringLiteral("Position/OptCent"), QStringLiteral("0")},
        {QStringLiteral("Position/F_Height"), QStringLiteral("8955")},
        {QStringLiteral("Position/F_Width"), QStringLiteral("10995")},
        {QStringLiteral("Config/OptLAct"), QStringLiteral("1")},
        {QStringLiteral("Config/OptLATab"), QStringLiteral("0")},
        {QStringLiteral("Config/OptInfo_Copy"), QStringLiteral("0")},
        {QStringLiteral("Config/OptInfo_Del"), QStringLiteral("1")},
        {QStringLiteral("Config/OptRel"), QStringLiteral("1")},
    };
    for (int g = 0; g < 3; ++g) {
        expected.insert(QStringLiteral("Config/") + Key::Of(&LoadedSettings::OptTimer, g),
                        QStringLiteral("0"));
        // The blanks around the name are part of the default, and the number is one above the
        // index: g = 0 gives " Workgroup 1 ".
        expected.insert(QStringLiteral("Computer_Name/") +
                            Key::Of(&LoadedSettings::OptGroupName, g),
                        QStringLiteral(" Workgroup %1 ").arg(g + 1));
        expected.insert(QStringLiteral("Config/") + Key::Of(&LoadedSettings::OptHiduke, g),
                        QStringLiteral("2007/03/05"));
    }
    for (int i = 0; i < 30; ++i)
        expected.insert(QStringLiteral("Computer_Name/") + Key::Of(&LoadedSettings::OptCompOn, i),
                        QStringLiteral("0"));
    for (int k = 0; k < 6; ++k)
        expected.insert(QStringLiteral("Config/") + Key::Of(&LoadedSettings::OptTime, k),
                        QStringLiteral("00"));

    // Sorted on both sides, because only the set of keys counts here, not their order in the file.
    QStringList onDisk = temp.keysOnDisk();
    onDisk.sort();
    QStringList wanted = expected.keys();
    wanted.sort();
    QCOMPARE(onDisk, wanted); // no OptCompName, OptMAC_Add, O_Left or O_Top
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        // Splits at the first slash: "Config/OptLogo" gives section "Config" and key "OptLogo".
        const QString section = it.key().section(QLatin1Char('/'), 0, 0);
        const QString key = it.key().section(QLatin1Char('/'), 1);
        QCOMPARE(temp.valueOnDisk(section, key), it.value());
    }
    // The defaults must also reach the loaded settings during the same reading, not only the file.
    QCOMPARE(s.OptGroupName[0], QStringLiteral(" Workgroup 1 "));
    QCOMPARE(s.OptHiduke[2], QStringLiteral("2007/03/05"));
    // Centred: (15360 - 8955) / 2 = 3202.5 -> 3202 (halves to even); (19200 - 10995) / 2 = 4102.5
    // -> 4102.
    QCOMPARE(s.O_Top, QStringLiteral("3202"));
    QCOMPARE(s.O_Left, QStringLiteral("4102"));
}

// Each row gives the stored text (a null string means the key is absent), the key, the value
// expected in memory and the text expected on disk afterwards. The neighbouring values 8115/8116
// and 9975/9976 pin down exactly which old size is replaced.
void TestStartupReading::windowSize_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("used");
    QTest::addColumn<QString>("onDisk");
    const QString h = QStringLiteral("F_Height");
    const QString w = QStringLiteral("F_Width");
    QTest::newRow("old height 8115 rewritten") << "8115" << h << "8955"
                                               << "8955";
    QTest::newRow("height 8116 kept") << "8116" << h << "8116"
                                      << "8116";
    QTest::newRow("height 9000 kept") << "9000" << h << "9000"
                                      << "9000";
    QTest::newRow("height missing") << QString() << h << "8955"
                                    << "8955";
    QTest::newRow("height not a number") << "tall" << h << "8955"
                                         << "8955";
    // 40000 is above 32767, the largest signed 16-bit number, so it counts as unusable and the
    // default replaces it on disk too.
    QTest::newRow("height beyond 16 bits") << "40000" << h << "8955"
                                           << "8955";
    // A fraction is not rounded to 8000 or 8001; the whole text is refused.
    QTest::newRow("height with a fraction") << "8000.5" << h << "8955"
                                            << "8955";
    QTest::newRow("old width 9975 rewritten") << "9975" << w << "10995"
                                              << "10995";
    QTest::newRow("width 9976 kept") << "9976" << w << "9976"
                                     << "9976";
    // -5 is far below 9975 and still stays, so the width rewrite must not become a "less than or
    // equal" test.
    QTest::newRow("width negative 16-bit kept") << "-5" << w << "-5"
                                                << "-5";
}

void TestStartupReading::windowSize()
{
    QFETCH(QString, stored);
    QFETCH(QString, key);
    QFETCH(QString, used);
    QFETCH(QString, onDisk);
    TempStore temp;
    // Tells a null string from an empty one: only null leaves the key out of the store.
    if (!stored.isNull())
        temp.store().Save(Section::Position, key, stored);
    LoadedSettings s;
    readAll(temp.store(), s);
    // A row covers one dimension, and the key column decides which field is compared.
    QCOMPARE(key == QLatin1String("F_Height") ? s.F_Height : s.F_Width, used);
    QCOMPARE(temp.valueOnDisk(Section::Position, key), onDisk);
}

// Rows for O_Left only. With no size stored the width is the default 10995, hence the centre 4102.
// A value below 0 asks for the centre, and 0 is the first one that is kept.
void TestStartupReading::placement_data()
{
    QTest::addColumn<QString>("storedLeft");
    QTest::addColumn<QString>("left");
    QTest::newRow("missing gives the centre") << QString() << "4102";
    QTest::newRow("-15 gives the centre") << "-15"
                                          << "4102";
    QTest::newRow("0 stays") << "0"
                             << "0";
    QTest::newRow("positive stays") << "1500"
                                    << "1500";
    QTest::newRow("text stays as stored") << "abc"
                                          << "abc"; // its numeric value 0 is not below 0
    // The leading blank does not hide the sign: the text counts as -1 and so gives the centre.
    QTest::newRow("blanks then minus") << " -1"
                                       << "4102";
}

// Compares the position in memory and then the stored text, because centring changes the first but
// must leave the second alone.
void TestStartupReading::placement()
{
    QFETCH(QString, storedLeft);
    QFETCH(QString, left);
    TempStore temp;
    if (!storedLeft.isNull())
        temp.store().Save(Section::Position, QStringLiteral("O_Left"), storedLeft);
    LoadedSettings s;
    readAll(temp.store(), s);
    QCOMPARE(s.O_Left, left);
    // The centred value is never written; a stored value stays as it was.
    QCOMPARE(temp.valueOnDisk(Section::Position, QStringLiteral("O_Left")), storedLeft);
}

// A key that exists with empty text is treated like a missing one: the default is loaded and also
// replaces the empty text on disk. Scalar and indexed keys are both covered.
void TestStartupReading::emptyTextIsReplacedByDefault()
{
    TempStore temp;
    // Written as raw text to get keys with nothing after the equals sign. The reading then goes
    // through reopen(), so that it works on this content.
    temp.writeRaw(
        "[Config]\nOptLogo=\nOptInfo_Del=\nOptTime(3)=\n[Computer_Name]\nOptGroupName(1)=\n");
    LoadedSettings s;
    readAll(temp.reopen(), s);
    QCOMPARE(s.OptLogo, QStringLiteral("1"));
    QCOMPARE(s.OptInfo_Del, QStringLiteral("1"));
    QCOMPARE(s.OptTime[3], QStringLiteral("00"));
    QCOMPARE(s.OptGroupName[1], QStringLiteral(" Workgroup 2 "));
    QCOMPARE(temp.valueOnDisk(Section::Config, QStringLiteral("OptLogo")), QStringLiteral("1"));
    QCOMPARE(temp.valueOnDisk(Section::Computer_Name, Key::Of(&LoadedSettings::OptGroupName, 1)),
             QStringLiteral(" Workgroup 2 "));
}

// Uses values that differ from the defaults, so that a default overwriting a stored value would
// show.
void TestStartupReading::storedValuesAreKept()
{
    TempStore temp;
    // The quotes keep the blanks around the group name; they are not part of the value that is
    // read.
    temp.writeRaw(
        "[Config]\nOptLogo=2\nOptTimer(1)=2\nOptHiduke(0)=2006/12/31\nOptTime(0)=7\n"
        "[Computer_Name]\nOptGroupName(0)=\" Office A \"\nOptCompOn(3)=1\nOptCompName(3)=PC-A\n");
    const QByteArray before = temp.readRaw();
    LoadedSettings s;
    readAll(temp.reopen(), s);
    QCOMPARE(s.OptLogo, QStringLiteral("2"));
    QCOMPARE(s.OptTimer[1], QStringLiteral("2"));
    QCOMPARE(s.OptHiduke[0], QStringLiteral("2006/12/31"));
    // The default has two digits, but a stored "7" is not padded to "07".
    QCOMPARE(s.OptTime[0], QStringLiteral("7"));
    QCOMPARE(s.OptGroupName[0], QStringLiteral(" Office A "));
    QCOMPARE(s.OptCompOn[3], QStringLiteral("1"));
    QCOMPARE(s.OptCompName[3], QStringLiteral("PC-A"));
    QCOMPARE(temp.valueOnDisk(Section::Config, QStringLiteral("OptLogo")), QStringLiteral("2"));
    Q_UNUSED(before);
}

// The first index is the octet and the second the slot, both in the key and in the array. The two
// keys mirror each other, so swapped indexes would exchange AA and BB.
void TestStartupReading::octetKeysKeepTheirIndexOrder()
{
    TempStore temp;
    temp.writeRaw("[MAC_Address]\nOptMAC_Add(0,5)=AA\nOptMAC_Add(5,0)=BB\n");
    LoadedSettings s;
    readAll(temp.reopen(), s);
    QCOMPARE(s.OptMAC_Add[0][5], QStringLiteral("AA")); // first octet of slot 5
    QCOMPARE(s.OptMAC_Add[5][0], QStringLiteral("BB")); // last octet of slot 0
    // Octets get no default, so an absent one stays empty.
    QCOMPARE(s.OptMAC_Add[0][0], QString());
}

// Nothing here needs a window, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestStartupReading)
#include "tst_startupreading.moc"
