// The real start-up on a settings file whose every key holds a hostile value: huge texts, control
// characters, numbers out of every range, bytes that are not UTF-8, texts that the INI reader
// treats specially, and a file that cannot be parsed at all. The program must come up with its
// window, keep the roster it read (octets cut to two characters), save it, and read on a second
// start exactly what the first start had.
#include "main_window/KIRODA.h"
#include "ProgramStart.h"
#include "roster/HostRoster.h"
#include "settings/LoadedSettings.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsTable.h"
#include "settings/StartupReading.h"
#include "support/OpenWindows.h"
#include "support/TestContext.h"

#include <QApplication>
#include <QtTest>

#include <functional>

namespace {

struct StoreKey
{
    QString section;
    QString key;
};

// Every key of the store, in the order of the start-up reading.
QList<StoreKey> allKeys()
{
    QList<StoreKey> keys;
    const auto config = [&](const QString &key) {
        keys.append({Section::Config, key});
    };
    const auto position = [&](const QString &key) {
        keys.append({Section::Position, key});
    };
    config(QStringLiteral("OptLogo"));
    config(QStringLiteral("OptDbl"));
    position(QStringLiteral("OptCent"));
    position(QStringLiteral("F_Height"));
    position(QStringLiteral("F_Width"));
    position(QStringLiteral("O_Left"));
    position(QStringLiteral("O_Top"));
    config(QStringLiteral("OptLAct"));
    config(QStringLiteral("OptLATab"));
    for (int g = 0; g < GroupCount; ++g)
        config(Key::Of(&LoadedSettings::OptTimer, g));
    config(QStringLiteral("OptInfo_Copy"));
    config(QStringLiteral("OptInfo_Del"));
    for (int g = 0; g < GroupCount; ++g)
        keys.append({Section::Computer_Name, Key::Of(&LoadedSettings::OptGroupName, g)});
    for (int i = 0; i < SlotCount; ++i) {
        keys.append({Section::Computer_Name, Key::Of(&LoadedSettings::OptCompOn, i)});
        keys.append({Section::Computer_Name, Key::Of(&LoadedSettings::OptCompName, i)});
        for (int j = 0; j < OctetCount; ++j)
            keys.append({Section::MAC_Address, Key::Of(&LoadedSettings::OptMAC_Add, j, i)});
    }
    for (int g = 0; g < GroupCount; ++g)
        config(Key::Of(&LoadedSettings::OptHiduke, g));
    config(QStringLiteral("OptRel"));
    for (int k = 0; k < 2 * GroupCount; ++k)
        config(Key::Of(&LoadedSettings::OptTime, k));
    return keys;
}

// The settings outside the roster, by key name (the roster is compared slot by slot, because
// the save command writes its check flags and octets in their normal form) and the window
// position (closing the main window saves it).
QList<std::pair<QString, QString>> nonRosterSettings(const LoadedSettings &s)
{
    QList<std::pair<QString, QString>> all = {{QStringLiteral("OptLogo"), s.OptLogo},
                                              {QStringLiteral("OptDbl"), s.OptDbl},
                                              {QStringLiteral("OptCent"), s.OptCent},
                                              {QStringLiteral("F_Height"), s.F_Height},
                                              {QStringLiteral("F_Width"), s.F_Width},
                                              {QStringLiteral("OptLAct"), s.OptLAct},
                                              {QStringLiteral("OptLATab"), s.OptLATab},
                                              {QStringLiteral("OptInfo_Copy"), s.OptInfo_Copy},
                                              {QStringLiteral("OptInfo_Del"), s.OptInfo_Del},
                                              {QStringLiteral("OptRel"), s.OptRel}};
    for (int g = 0; g < GroupCount; ++g) {
        all.append({Key::Of(&LoadedSettings::OptTimer, g), s.OptTimer[g]});
        all.append({Key::Of(&LoadedSettings::OptGroupName, g), s.OptGroupName[g]});
        all.append({Key::Of(&LoadedSettings::OptHiduke, g), s.OptHiduke[g]});
    }
    for (int k = 0; k < 2 * GroupCount; ++k)
        all.append({Key::Of(&LoadedSettings::OptTime, k), s.OptTime[k]});
    return all;
}

// Short enough for a failure message, whatever the text holds.
QString describe(const QString &text)
{
    QString shown = text.left(24);
    for (QChar &c : shown) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = QChar(0x2423); // open box for a control character
    }
    return QStringLiteral("\"%1\"%2 (%3 chars)")
        .arg(shown, text.size() > 24 ? QStringLiteral("...") : QString())
        .arg(text.size());
}

// The INI text of one key as the file would hold it, value written byte for byte.
QByteArray rawLine(const StoreKey &k, const QByteArray &value)
{
    return k.key.toLatin1() + '=' + value + '\n';
}

QByteArray rawFile(const std::function<QByteArray(int, const StoreKey &)> &valueOf)
{
    const QList<StoreKey> keys = allKeys();
    QByteArray file;
    for (const QString &section :
         {Section::Config, Section::Position, Section::Computer_Name, Section::MAC_Address}) {
        file += '[' + section.toLatin1() + "]\n";
        for (int n = 0; n < keys.size(); ++n) {
            if (keys[n].section == section)
                file += rawLine(keys[n], valueOf(n, keys[n]));
        }
    }
    return file;
}

using TextOf = std::function<QString(int, const StoreKey &)>;

// Numbers out of every range the program uses: 16-bit sizes, twips, tab and option indexes,
// flags, hours and minutes, and texts that only start like numbers.
QString outOfRange(int n, const StoreKey &k)
{
    static const QHash<QString, QString> chosen = {
        {QStringLiteral("OptLogo"), QStringLiteral("0")}, // no five-second splash in a test
        {QStringLiteral("F_Height"), QStringLiteral("99999999")},
        {QStringLiteral("F_Width"), QStringLiteral("-32769")},
        {QStringLiteral("O_Left"), QString(400, QLatin1Char('9'))}, // beyond every number type
        {QStringLiteral("O_Top"), QStringLiteral("32768")},
        {QStringLiteral("OptLATab"), QStringLiteral("7")},
        {QStringLiteral("OptInfo_Copy"), QStringLiteral("-1")},
        {QStringLiteral("OptInfo_Del"), QStringLiteral("3")},
        {QStringLiteral("OptDbl"), QStringLiteral("2")},
        {QStringLiteral("OptCent"), QStringLiteral("-1")},
        {QStringLiteral("OptLAct"), QStringLiteral("1e9")},
        {QStringLiteral("OptRel"), QStringLiteral("nan")},
    };
    if (chosen.contains(k.key))
        return chosen.value(k.key);
    static const QStringList cycle = {
        QStringLiteral("99"),
        QStringLiteral("-1"),
        QStringLiteral("1e308"),
        QStringLiteral("-1e308"),
        QStringLiteral("inf"),
        QStringLiteral("32767.5"),
        QStringLiteral("-32768.5"),
        QStringLiteral("0x7fffffff"),
        QStringLiteral("18446744073709551616"),
        QStringLiteral("2147483648"),
        QStringLiteral("  -0  "),
        QStringLiteral("1.5e-400"),
    };
    if (k.key.startsWith(u"OptHiduke"))
        return QStringLiteral("%1/99/99").arg(99999 + n);
    return cycle.at(n % cycle.size());
}

QString controlCharacters(int n, const StoreKey &k)
{
    if (k.key == u"OptLogo")
        return QStringLiteral("0\r\n");
    // NUL, line breaks that would start a new key or section, escapes, INI syntax.
    static const QStringList cycle = {
        QStringLiteral("PC\nOptLogo=1\n[Config]\nOptDbl=1"),
        QString(QChar(0)) + QStringLiteral("A") + QChar(0),
        QStringLiteral("\x01\x02\x03\x1b[31m\x7f\b\f\v"),
        QStringLiteral("\r\r\n\t;comment"),
        QStringLiteral("a=b; #c [d] \\ \"e\""),
        QStringLiteral("\"quoted\"\\"),
        QStringLiteral("a,b,,c"),
        QStringLiteral("@Variant(\\0\\0\\0\\x7f)"),
        QStringLiteral("@ByteArray(\\xff)"),
        QStringLiteral("%General"),
    };
    return cycle.at(n % cycle.size());
}

// A name box holds at most this many characters (QLineEdit's limit).
constexpr int NameBoxLimit = 32767;

QString longText(int n, int length)
{
    const QString unit = QStringLiteral("Kiroda-%1-ｺﾝﾋﾟｭｰﾀ名　").arg(n);
    return unit.repeated(length / unit.size() + 1).left(length);
}

// As long as the file's size limit (IniFile::MaxFileSize) lets 19 of them be: some 6 MB in all.
constexpr int LongTextLength = 96 * 1024;

// The first key of each kind holds 96 Ki characters, every other key 4 Ki.
QString hugeText(int n, const StoreKey &k)
{
    if (k.key == u"OptLogo")
        return QStringLiteral("0") + QString(LongTextLength, QLatin1Char('0'));
    const bool first = !k.key.contains(u'(') || k.key.endsWith(u"(0)") || k.key.endsWith(u"(0,0)");
    return longText(n, first ? LongTextLength : 4096);
}

QString wideCharacters(int n, const StoreKey &k)
{
    if (k.key == u"OptLogo")
        return QStringLiteral("１"); // full-width one, not "1"
    // Characters outside the basic plane (two UTF-16 units), combining marks, right-to-left
    // text and a byte-order mark, placed where an octet's two-character cut could split them.
    static const QStringList cycle = {
        QStringLiteral("𠮷野家"),        QStringLiteral("a😀b"),          QStringLiteral("😀"),
        QStringLiteral("e\u0301\u0301"), QStringLiteral("\u202eFE-DC"),  QStringLiteral("\ufeffAA"),
        QStringLiteral("ﾃﾞｽｸﾄｯﾌﾟ１　"),  QStringLiteral("\u3000\u3000"),
    };
    return cycle.at(n % cycle.size());
}

} // namespace

class TestHostileStore : public QObject
{
    Q_OBJECT
private slots:
    void startsSavesAndKeepsRoster_data();
    void startsSavesAndKeepsRoster();
    void nameLongerThanANameBoxHolds();
    void cleanup();

private:
    // Runs the real start-up on the file as it is; compares the roster with what was read.
    static void startAndCheck(TestContext &t, HostRoster &loaded, LoadedSettings &read);
};

void TestHostileStore::startsSavesAndKeepsRoster_data()
{
    QTest::addColumn<QByteArray>("rawContents"); // written as the file when not null
    QTest::addColumn<int>("textKind");           // else every key saved through the store
    QTest::addColumn<bool>("expectUnreadable");

    enum
    {
        None,
        Huge,
        Control,
        Numbers,
        Wide
    };
    QTest::newRow("long texts") << QByteArray() << int(Huge) << false;
    QTest::newRow("control characters and INI syntax") << QByteArray() << int(Control) << false;
    QTest::newRow("numbers out of every range") << QByteArray() << int(Numbers) << false;
    QTest::newRow("astral, combining and full-width characters")
        << QByteArray() << int(Wide) << false;

    QTest::newRow("raw bytes that are not UTF-8") << rawFile([](int n,
                                                                const StoreKey &k) -> QByteArray {
        if (k.key == u"OptLogo")
            return "0\xff";
        static const QList<QByteArray> cycle = {"\xff\xfe", "PC\x80\x81",   "\xc3",
                                                "\xe3\x81", "\xed\xa0\x80", "\xf4\x90\x80\x80",
                                                "\xc0\xaf", "A\xfe"};
        return cycle.at(n % cycle.size());
    }) << int(None) << true; // read as replacement characters: the original is kept aside
    QTest::newRow("raw escapes and typed values of the INI reader")
        << rawFile([](int n, const StoreKey &k) -> QByteArray {
               if (k.key == u"OptLogo")
                   return "0";
               static const QList<QByteArray> cycle = {
                   "@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\nQDateTime\\0\\xff\\xff)",
                   "@Variant(\\0\\0\\0\\x1c\\x7f\\xff\\xff\\xff)",
                   "@ByteArray(\\xff\\0\\x01)",
                   "@Rect(1 2 3)",
                   "@Size(-1 99999999999)",
                   "@Point(a b)",
                   "\"unterminated",
                   "\\x110000\\u",
                   "a\\",
                   "\\0\\0\\0",
               };
               return cycle.at(n % cycle.size());
           })
        << int(None) << false;
    QTest::newRow("raw lines without '=' and stray sections")
        << QByteArray("[Config]\nOptLogo=0\nOptDbl\n=1\n[]\n[[Computer_Name]]\n"
                      "[Computer_Name]\nOptCompName(0)=PC-A\nOptCompName(0)=PC-B\n"
                      "OptCompName(1\n[MAC_Address]\nOptMAC_Add(0,0)=00-11\n"
                      "OptMAC_Add(0,30)=99\nOptMAC_Add(-1,0)=99\n")
        << int(None) << false; // kept and ignored, line by line
    static const char unparseable[] = "[Config]\nOptLogo=0\n[Computer_Name\nOptCompName(0)=PC-A\n"
                                      "\x00\x01\x02[MAC_Address]]\nOptMAC_Add(0,0)=0011\n";
    QTest::newRow("a file QSettings could not parse: read line by line")
        << QByteArray(unparseable, sizeof unparseable - 1) << int(None) << false;
}

void TestHostileStore::startAndCheck(TestContext &t, HostRoster &loaded, LoadedSettings &read)
{
    KIRODA *window = Program_Start(t.context);
    QVERIFY(window);
    const auto closeWindow = qScopeGuard([window] { window->close(); });
    QVERIFY(window->isVisible());
    QTest::qWait(0); // let the window's first events run
    read = t.settings;
    loaded = t.roster;
    for (int i = 0; i < SlotCount; ++i) {
        const HostSlot &slot = loaded.Slot(i);
        QVERIFY2(slot.name == read.OptCompName[i],
                 qPrintable(QStringLiteral("slot %1 name %2").arg(i).arg(describe(slot.name))));
        for (int j = 0; j < OctetCount; ++j) {
            QVERIFY2(
                slot.octets[j] == read.OptMAC_Add[j][i].left(HostRoster::OctetMaxLength),
                qPrintable(QStringLiteral("slot %1 octet %2 %3 from %4")
                               .arg(i)
                               .arg(j)
                               .arg(describe(slot.octets[j]), describe(read.OptMAC_Add[j][i]))));
        }
    }
}

void TestHostileStore::startsSavesAndKeepsRoster()
{
    QFETCH(QByteArray, rawContents);
    QFETCH(int, textKind);
    QFETCH(bool, expectUnreadable);

    TestContext first;
    if (!rawContents.isNull()) {
        first.temp.writeRaw(rawContents);
    } else {
        const TextOf kinds[] = {nullptr, hugeText, controlCharacters, outOfRange, wideCharacters};
        const TextOf valueOf = kinds[textKind];
        const QList<StoreKey> keys = allKeys();
        {
            SettingsStore::Batch batch(first.temp.store());
            for (int n = 0; n < keys.size(); ++n)
                first.temp.store().Save(keys[n].section, keys[n].key, valueOf(n, keys[n]));
        }
        first.temp.reopen();
    }
    first.context.store = &first.temp.store();
    QCOMPARE(!first.context.store->unreadableCopyPath().isEmpty(), expectUnreadable);

    HostRoster loaded;
    LoadedSettings read;
    startAndCheck(first, loaded, read);
    if (QTest::currentTestFailed())
        return;
    // The one box a hostile file may bring: that it could not be read (and was kept aside).
    QCOMPARE(first.boxes.shown().size(), expectUnreadable ? 1 : 0);

    first.context.roster->Save_Roster(*first.context.store);
    QVERIFY(first.context.store->writable());

    // A second start on the file the first one saved reads the same settings and roster.
    TestContext second;
    SettingsStore reopened(first.temp.path());
    second.context.store = &reopened;
    QVERIFY(reopened.unreadableCopyPath().isEmpty());
    HostRoster again;
    LoadedSettings readAgain;
    startAndCheck(second, again, readAgain);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(second.boxes.shown().size(), 0);

    for (int i = 0; i < SlotCount; ++i) {
        const HostSlot &before = loaded.Slot(i);
        const HostSlot &after = again.Slot(i);
        QVERIFY2(after.check == before.check, qPrintable(QStringLiteral("slot %1 check").arg(i)));
        QVERIFY2(after.name == before.name,
                 qPrintable(QStringLiteral("slot %1 name %2, saved %3")
                                .arg(i)
                                .arg(describe(after.name), describe(before.name))));
        for (int j = 0; j < OctetCount; ++j) {
            QVERIFY2(after.octets[j] == before.octets[j],
                     qPrintable(QStringLiteral("slot %1 octet %2 %3, saved %4")
                                    .arg(i)
                                    .arg(j)
                                    .arg(describe(after.octets[j]), describe(before.octets[j]))));
        }
    }
    const auto was = nonRosterSettings(read);
    const auto is = nonRosterSettings(readAgain);
    for (int n = 0; n < was.size(); ++n) {
        QVERIFY2(
            is[n].second == was[n].second,
            qPrintable(QStringLiteral("%1 %2, first read %3")
                           .arg(was[n].first, describe(is[n].second), describe(was[n].second))));
    }
}

// A stored name longer than a name box holds must still be saved whole by a save made right
// after the start (the user changed nothing).
void TestHostileStore::nameLongerThanANameBoxHolds()
{
    TestContext t;
    const QString name = longText(0, NameBoxLimit + 1);
    t.temp.store().Save(Section::Config, QStringLiteral("OptLogo"), QStringLiteral("0"));
    t.temp.store().Save(Section::Computer_Name, Key::Of(&LoadedSettings::OptCompName, 0), name);
    t.context.store = &t.temp.reopen();
    KIRODA *window = Program_Start(t.context);
    const auto closeWindow = qScopeGuard([window] { window->close(); });
    t.roster.Save_Roster(*t.context.store);
    SettingsStore reopened(t.temp.path());
    QCOMPARE(reopened.Get(Section::Computer_Name, Key::Of(&LoadedSettings::OptCompName, 0)).size(),
             name.size());
}

void TestHostileStore::cleanup()
{
    QTRY_COMPARE(Open_Windows(), QStringList());
}

QTEST_MAIN(TestHostileStore)
#include "tst_hostilestore.moc"
