// The settings file as a person and a second writer see it: the design's key names in the table's
// order, values as typed (quoted only where they could not stand so), hand edits kept byte for
// byte by every write, a second writer's keys kept, bad lines that change no other key, every
// text round-tripping exactly, and files of the QSettings-based versions read as they read them
// and turned into the plain form by their first write.
#include "roster/HostRoster.h"
#include "settings/IniDocument.h"
#include "settings/SettingsTable.h"
#include "settings/StartupReading.h"
#include "support/TempStore.h"
#include "support/TestContext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <limits>

using namespace Qt::Literals::StringLiterals;

class TestSettingsFile : public QObject
{
    Q_OBJECT
private slots:
    void firstStartWritesTheTableInOrder();
    void valueOnDisk_data();
    void valueOnDisk();
    void handEditsKeptByteForByte_data();
    void handEditsKeptByteForByte();
    void handWrittenLinesSurviveAStartAndASave();
    void anotherWritersKeysStay();
    void badLineChangesNoOtherKey_data();
    void badLineChangesNoOtherKey();
    void everyTextRoundTrips();
    void qsettingsFileReadsAsBefore();
    void qsettingsFileFirstWriteMakesItPlain();
    void qsettingsTextsReadAsQSettingsWroteThem();
    void linesAsPeopleAndToolsWriteThem_data();
    void linesAsPeopleAndToolsWriteThem();
    void otherWritersLinesStayWhateverTheirEncoding();
    void namesAsBytesReadAsTheirTexts_data();
    void namesAsBytesReadAsTheirTexts();

private:
    static QByteArray fixture();
    static QJsonObject fixtureValues();
};

namespace {
const QString Name3 = Key::Of(&LoadedSettings::OptCompName, 3);
const QString Name4 = Key::Of(&LoadedSettings::OptCompName, 4);
const QString Name5 = Key::Of(&LoadedSettings::OptCompName, 5);
const QString Timer0 = Key::Of(&LoadedSettings::OptTimer, 0);

// Random texts of every kind a user or a hand edit can put in a value.
QString randomText(QRandomGenerator &random, int maxLength)
{
    static const QString pieces[] = {
        u"a"_s,  u"Z"_s,  u"0"_s, u" "_s,      u"\t"_s,     u"\n"_s,  u"\r"_s,    u"\r\n"_s,
        u"\""_s, u"\\"_s, u"="_s, u";"_s,      u"#"_s,      u"["_s,   u"]"_s,     u","_s,
        u"@"_s,  u"%"_s,  u"'"_s, u"総"_s,     u"務"_s,     u"ｺ"_s,   u"ﾝ"_s,     u"　"_s,
        u"😀"_s,  u"𠮷"_s, u"é"_s, u"\ufeff"_s, u"\u2028"_s, u"\\n"_s, u"\\x41"_s, u"%28"_s,
    };
    const int length = int(random.bounded(maxLength + 1));
    QString text;
    for (int i = 0; i < length; ++i) {
        switch (random.bounded(20)) {
        case 0: // any code unit, controls and lone surrogates included
            text += QChar(char16_t(random.bounded(0x10000)));
            break;
        case 1:
            text += QChar(char16_t(random.bounded(0x20)));
            break;
        default:
            text += pieces[random.bounded(int(std::size(pieces)))];
        }
    }
    // Framing blanks, as the group names have.
    if (random.bounded(4) == 0)
        text = u' ' + text + u' ';
    return text;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The key lines of the file, in their order, as "Section/key".
QStringList keyOrder(const QByteArray &bytes)
{
    QStringList keys;
    QString section;
    for (const QByteArray &line : bytes.split('\n')) {
        if (line.startsWith('['))
            section = QString::fromUtf8(line.mid(1, line.indexOf(']') - 1));
        else if (line.contains('='))
            keys << section + u'/' + QString::fromUtf8(line.left(line.indexOf('=')));
    }
    return keys;
}
} // namespace

QByteArray TestSettingsFile::fixture()
{
    return fileBytes(QStringLiteral(KIRODA_TEST_DATA_DIR "/settings/qsettings-dialect.ini"));
}

// Every value as the QSettings-based store read the fixture, recorded with it.
QJsonObject TestSettingsFile::fixtureValues()
{
    return QJsonDocument::fromJson(
               fileBytes(QStringLiteral(KIRODA_TEST_DATA_DIR
                                        "/settings/qsettings-dialect.expected.json")))
        .object();
}

void TestSettingsFile::firstStartWritesTheTableInOrder()
{
    TestContext t;
    t.readSettings();
    const QByteArray bytes = t.temp.readRaw();
    QVERIFY(!bytes.contains('%'));
    QVERIFY(bytes.startsWith("[Config]\nOptLogo=1\nOptDbl=0\nOptLAct=1\n"));
    QVERIFY(bytes.contains("\nOptTimer(0)=0\n"));
    QVERIFY(bytes.contains("\n[Computer_Name]\nOptGroupName(0)=\" Workgroup 1 \"\n"));

    QStringList expected;
    const auto add = [&](const QString &section, const QString &key) {
        expected << section + u'/' + key;
    };
    for (const char *key : {"OptLogo", "OptDbl", "OptLAct", "OptLATab"})
        add(Section::Config, QString::fromLatin1(key));
    for (int g = 0; g < GroupCount; ++g)
        add(Section::Config, Key::Of(&LoadedSettings::OptTimer, g));
    add(Section::Config, u"OptInfo_Copy"_s);
    add(Section::Config, u"OptInfo_Del"_s);
    for (int g = 0; g < GroupCount; ++g)
        add(Section::Config, Key::Of(&LoadedSettings::OptHiduke, g));
    add(Section::Config, u"OptRel"_s);
    for (int k = 0; k < 2 * GroupCount; ++k)
        add(Section::Config, Key::Of(&LoadedSettings::OptTime, k));
    for (const char *key : {"OptCent", "F_Height", "F_Width"})
        add(Section::Position, QString::fromLatin1(key));
    for (int g = 0; g < GroupCount; ++g)
        add(Section::Computer_Name, Key::Of(&LoadedSettings::OptGroupName, g));
    for (int i = 0; i < SlotCount; ++i) // OptCompOn(2) after OptCompOn(1), not after (19)
        add(Section::Computer_Name, Key::Of(&LoadedSettings::OptCompOn, i));
    QCOMPARE(keyOrder(bytes), expected);
}

void TestSettingsFile::valueOnDisk_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("written"); // after the '='
    QTest::newRow("plain") << u"PC-A"_s << QByteArray("PC-A");
    QTest::newRow("empty") << QString() << QByteArray("");
    QTest::newRow("semicolon and commas, as typed") << u"PC;D,E"_s << QByteArray("PC;D,E");
    QTest::newRow("a Windows path") << u"C:\\temp"_s << QByteArray("C:\\temp");
    QTest::newRow("an inner quote") << u"Bob's \"PC\" 2"_s << QByteArray("Bob's \"PC\" 2");
    QTest::newRow("equals and hash") << u"a=b #c"_s << QByteArray("a=b #c");
    QTest::newRow("Japanese") << u"経理部のＰＣ ｻｰﾊﾞ"_s
                              << QByteArray("\xe7\xb5\x8c\xe7\x90\x86\xe9\x83\xa8\xe3\x81\xae"
                                            "\xef\xbc\xb0\xef\xbc\xa3 \xef\xbd\xbb\xef\xbd\xb0"
                                            "\xef\xbe\x8a\xef\xbe\x9e");
    QTest::newRow("framing blanks") << u" Workgroup 1 "_s << QByteArray("\" Workgroup 1 \"");
    QTest::newRow("ideographic space at the end")
        << u"名前　"_s << QByteArray("\"\xe5\x90\x8d\xe5\x89\x8d\xe3\x80\x80\"");
    QTest::newRow("a line break") << u" 一階\n二階 "_s
                                  << QByteArray("\" \xe4\xb8\x80\xe9\x9a\x8e\\n"
                                                "\xe4\xba\x8c\xe9\x9a\x8e \"");
    QTest::newRow("a path ending in a backslash")
        << u"C:\\PCs\\"_s << QByteArray("\"C:\\\\PCs\\\\\"");
    QTest::newRow("quotes at both edges") << u"\"quoted\""_s << QByteArray("\"\\\"quoted\\\"\"");
    QTest::newRow("a control character") << u"a\u0001b"_s << QByteArray("\"a\\x01b\"");
}

void TestSettingsFile::valueOnDisk()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, written);
    TempStore temp;
    QVERIFY(temp.store().Save(Section::Computer_Name, Name4, text));
    QCOMPARE(temp.readRaw(), "[Computer_Name]\nOptCompName(4)=" + written + '\n');
    QCOMPARE(temp.reopen().Get(Section::Computer_Name, Name4), text);
}

// Saving one key that is in the file and one that is not changes that line and adds one at the end
// of its section: everything else stays as it was.
void TestSettingsFile::handEditsKeptByteForByte_data()
{
    QTest::addColumn<QByteArray>("ending");
    QTest::addColumn<QByteArray>("bom");
    QTest::addColumn<bool>("finalEnding");
    const QByteArray bom = "\xef\xbb\xbf";
    QTest::newRow("LF") << QByteArray("\n") << QByteArray() << true;
    QTest::newRow("CRLF, a byte-order mark") << QByteArray("\r\n") << bom << true;
    QTest::newRow("CRLF, no line ending at the end") << QByteArray("\r\n") << QByteArray() << false;
}

void TestSettingsFile::handEditsKeptByteForByte()
{
    QFETCH(QByteArray, ending);
    QFETCH(QByteArray, bom);
    QFETCH(bool, finalEnding);
    const QList<QByteArray> before = {
        "# kept by hand",
        "[Computer_Name]",
        "OptCompOn(10)=1",
        "OptCompOn(2)=0",
        "  ; an indented comment",
        "OptCompName(3)=PC;D,E",
        "Unknown Key = spaced value ",
        "",
        "[Extra Section]",
        "a line the reader does not understand",
        "Some%20Key=\"kept, as is\"",
        "[Config]",
        "OptTimer(0)=1",
    };
    QList<QByteArray> after = before;
    after[3] = "OptCompOn(2)=1";
    after.insert(7, "OptCompName(7)=\" new \"");
    const auto joined = [&](const QList<QByteArray> &lines) {
        return bom + lines.join(ending) + (finalEnding ? ending : QByteArray());
    };
    TempStore temp;
    temp.writeRaw(joined(before));
    SettingsStore &store = temp.store();
    QCOMPARE(store.Get(Section::Computer_Name, Name3), u"PC;D,E"_s);
    QCOMPARE(store.Get(Section::Computer_Name, u"Unknown Key"_s), u"spaced value"_s);
    {
        SettingsStore::Batch batch(store);
        store.Save(Section::Computer_Name, Key::Of(&LoadedSettings::OptCompOn, 2), u"1"_s);
        store.Save(Section::Computer_Name, Key::Of(&LoadedSettings::OptCompName, 7), u" new "_s);
        QVERIFY(batch.close());
    }
    QCOMPARE(temp.readRaw(), joined(after));

    // A key of a section that is not there yet: the section goes at the end.
    QVERIFY(store.Save(Section::MAC_Address, u"OptMAC_Add(0,0)"_s, u"0A"_s));
    const QByteArray withSection = joined(after) + (finalEnding ? QByteArray() : ending) + ending +
                                   "[MAC_Address]" + ending + "OptMAC_Add(0,0)=0A" + ending;
    QCOMPARE(temp.readRaw(), withSection);
}

void TestSettingsFile::handWrittenLinesSurviveAStartAndASave()
{
    TestContext t;
    t.temp.writeRaw("# written by hand\n[Config]\nOptLogo=0\n; kiroda wakes the lab\n"
                    "[Computer_Name]\nOptCompName(3)=PC;D,E\nOptCompName(4)=C:\\temp\\n\n");
    t.readSettings();
    QCOMPARE(t.roster.Slot(3).name, u"PC;D,E"_s);
    QCOMPARE(t.roster.Slot(4).name, u"C:\\temp\\n"_s);
    QCOMPARE(t.temp.store().fileCondition(), FileCondition::Readable);
    QVERIFY(t.roster.Save_Roster(t.temp.store()));
    const QByteArray bytes = t.temp.readRaw();
    QVERIFY(bytes.startsWith("# written by hand\n[Config]\nOptLogo=0\n"));
    QVERIFY(bytes.contains("\n; kiroda wakes the lab\n"));
    QVERIFY(bytes.contains("\nOptCompName(3)=PC;D,E\nOptCompName(4)=C:\\temp\\n\n"));
    TestContext next;
    next.temp.writeRaw(bytes);
    next.readSettings();
    QCOMPARE(next.roster.Slot(3).name, u"PC;D,E"_s);
    QCOMPARE(next.roster.Slot(4).name, u"C:\\temp\\n"_s);
}

// Two programs on one file (two runtime folders, a hand edit while the program runs): each write
// keeps what the other saved, and the last save of a key wins.
void TestSettingsFile::anotherWritersKeysStay()
{
    TestContext a;
    a.readSettings();
    a.roster.SetName(0, u"PC-A"_s);
    SettingsStore b(a.temp.path());

    QVERIFY(b.Save(Section::Config, Timer0, u"1"_s)); // B arms group 1
    QVERIFY(a.roster.Save_Roster(a.temp.store()));    // A presses Ctrl+S
    QCOMPARE(a.temp.valueOnDisk(Section::Config, Timer0), u"1"_s);
    QCOMPARE(a.temp.valueOnDisk(Section::Computer_Name, Key::Of(&LoadedSettings::OptCompName, 0)),
             u"PC-A"_s);
    // A's memory changes only by its own saves; what the file holds is told apart.
    QCOMPARE(a.temp.store().Get(Section::Config, Timer0), u"0"_s);
    QCOMPARE(a.temp.store().Stored(Section::Config, Timer0), u"1"_s);

    // A hand edit while both run, then each saves a key of its own, then both the same key.
    QByteArray edited = a.temp.readRaw();
    edited.replace("OptTime(0)=00", "OptTime(0)=07");
    edited.prepend("; edited while running\n");
    QFile file(a.temp.path());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(edited);
    file.close();
    QVERIFY(a.temp.store().Save(Section::Config, u"OptDbl"_s, u"1"_s));
    QVERIFY(b.Save(Section::Config, u"OptRel"_s, u"0"_s));
    QVERIFY(a.temp.store().Save(Section::Config, Timer0, u"0"_s));
    SettingsStore next(a.temp.path());
    QCOMPARE(next.Get(Section::Config, u"OptTime(0)"_s), u"07"_s);
    QCOMPARE(next.Get(Section::Config, u"OptDbl"_s), u"1"_s);
    QCOMPARE(next.Get(Section::Config, u"OptRel"_s), u"0"_s);
    QCOMPARE(next.Get(Section::Config, Timer0), u"0"_s);
    QVERIFY(a.temp.readRaw().startsWith("; edited while running\n"));
}

void TestSettingsFile::badLineChangesNoOtherKey_data()
{
    QTest::addColumn<QByteArray>("line"); // slot 4's name line as written
    QTest::addColumn<QString>("name4");   // slot 4's name as read; null: no such key
    QTest::newRow("an unterminated quote")
        << QByteArray("OptCompName(4)=\"Bob's PC") << u"\"Bob's PC"_s;
    QTest::newRow("a backslash at the end")
        << QByteArray("OptCompName(4)=C:\\PCs\\") << u"C:\\PCs\\"_s;
    QTest::newRow("a quoted value with an unknown escape")
        << QByteArray("OptCompName(4)=\"a\\qb\"") << u"\"a\\qb\""_s;
    QTest::newRow("a quote inside quotes")
        << QByteArray("OptCompName(4)=\"a\"b\"") << u"\"a\"b\""_s;
    QTest::newRow("a header without its bracket") << QByteArray("[Computer_Name") << QString();
    QTest::newRow("no '='") << QByteArray("OptCompName(4) PC-E") << QString();
    QTest::newRow("no key") << QByteArray("=PC-E") << QString();
}

void TestSettingsFile::badLineChangesNoOtherKey()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, name4);
    const QByteArray bytes = "[Computer_Name]\nOptCompName(3)=PC-D\n" + line +
                             "\nOptCompName(5)=PC-F\n[Config]\nOptLogo=0\n";
    TempStore temp;
    temp.writeRaw(bytes);
    SettingsStore &store = temp.store();
    QCOMPARE(store.fileCondition(), FileCondition::Readable);
    QCOMPARE(store.Get(Section::Computer_Name, Name3), u"PC-D"_s);
    QCOMPARE(store.Get(Section::Computer_Name, Name4), name4.isNull() ? QString() : name4);
    QCOMPARE(store.Get(Section::Computer_Name, Name5), u"PC-F"_s);
    QCOMPARE(store.Get(Section::Config, u"OptLogo"_s), u"0"_s);
    // A write elsewhere keeps the bad line as it was.
    QVERIFY(store.Save(Section::Config, u"OptLogo"_s, u"1"_s));
    QByteArray expected = bytes;
    expected.replace("OptLogo=0", "OptLogo=1");
    QCOMPARE(temp.readRaw(), expected);
}

// Random texts of every length, each saved and read back by a new start: exactly the same.
void TestSettingsFile::everyTextRoundTrips()
{
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    TempStore temp;
    QList<QString> texts;
    for (int round = 0; round < 20; ++round) {
        {
            SettingsStore::Batch batch(temp.store());
            texts.clear();
            for (int i = 0; i < SlotCount; ++i) {
                texts << randomText(random, i == 0 ? 3000 : 40);
                temp.store().Save(Section::Computer_Name, Key::Of(&LoadedSettings::OptCompName, i),
                                  texts.last());
            }
            QVERIFY(batch.close());
        }
        SettingsStore &again = temp.reopen();
        QCOMPARE(again.fileCondition(), FileCondition::Readable);
        for (int i = 0; i < SlotCount; ++i) {
            const QString read =
                again.Get(Section::Computer_Name, Key::Of(&LoadedSettings::OptCompName, i));
            QVERIFY2(read == texts[i],
                     qPrintable(u"seed %1, round %2, slot %3"_s.arg(seed).arg(round).arg(i)));
        }
    }
    // One line per key: no text broke into lines of its own.
    QCOMPARE(temp.readRaw().count('\n'), 1 + SlotCount);
}

void TestSettingsFile::qsettingsFileReadsAsBefore()
{
    TempStore temp;
    temp.writeRaw(fixture());
    SettingsStore &store = temp.store();
    QCOMPARE(store.fileCondition(), FileCondition::Readable);
    QVERIFY(store.unreadableCopyPath().isEmpty());
    const QJsonObject values = fixtureValues();
    QVERIFY(values.size() > 70);
    for (auto it = values.begin(); it != values.end(); ++it) {
        const QString section = it.key().section(u'/', 0, 0);
        const QString key = it.key().section(u'/', 1);
        QCOMPARE(store.Get(section, key), it.value().toString());
    }
    // The tricky ones, spelled out.
    QCOMPARE(store.Get(Section::Computer_Name, u"OptCompName(0)"_s), u"PC;D,E"_s);
    QCOMPARE(store.Get(Section::Computer_Name, u"OptCompName(4)"_s), u"C:\\temp\\PCs\\"_s);
    QCOMPARE(store.Get(Section::Computer_Name, u"OptCompName(14)"_s), u"@Rect(1 2 3 4)"_s);
    QCOMPARE(store.Get(Section::Computer_Name, u"OptGroupName(0)"_s), u" 総務部 "_s);
    QCOMPARE(store.Get(Section::Computer_Name, u"OptGroupName(1)"_s), u" 一階\n二階 "_s);
    QCOMPARE(store.Get(Section::MAC_Address, u"OptMAC_Add(3,17)"_s), u"5e"_s);
    QCOMPARE(store.Get(u"Extra Section"_s, u"Some Key"_s), u"kept, as is"_s);
    QCOMPARE(store.writable(), true);
    QCOMPARE(temp.readRaw(), fixture()); // reading wrote nothing
}

void TestSettingsFile::qsettingsFileFirstWriteMakesItPlain()
{
    TempStore temp;
    temp.writeRaw(fixture());
    QVERIFY(temp.store().Save(Section::Config, u"OptDbl"_s, u"1"_s));
    const QByteArray bytes = temp.readRaw();
    QVERIFY(!IniDocument(bytes).fromQSettings());
    QVERIFY(!bytes.contains("%2"));
    QVERIFY(bytes.contains("\nOptCompName(0)=PC;D,E\n"));
    QVERIFY(bytes.contains("\nOptGroupName(0)=\" 総務部 \"\n"));
    QVERIFY(bytes.contains("\nOptMAC_Add(3,17)=5e\n"));
    QVERIFY(bytes.contains("\n[Extra Section]\nSome Key=kept, as is\n"));
    QVERIFY(bytes.contains("\nOptDbl=1\n"));

    SettingsStore again(temp.path());
    const QJsonObject values = fixtureValues();
    for (auto it = values.begin(); it != values.end(); ++it) {
        const QString section = it.key().section(u'/', 0, 0);
        const QString key = it.key().section(u'/', 1);
        const QString expected = key == u"OptDbl" ? u"1"_s : it.value().toString();
        QCOMPARE(again.Get(section, key), expected);
    }
    // The lines stay where QSettings put them: only their spelling changed.
    QCOMPARE(bytes.count('\n'), fixture().count('\n'));

    // A name no plain line can hold stays, as a comment, so that the next start does not read
    // the whole file in the old dialect again.
    TempStore odd;
    odd.writeRaw("[Config]\nOpt%28%3D=x\nOptTimer%280%29=1\n");
    QCOMPARE(odd.store().Get(Section::Config, u"Opt(="_s), u"x"_s);
    QVERIFY(odd.store().Save(Section::Config, u"OptDbl"_s, u"1"_s));
    QCOMPARE(odd.readRaw(), QByteArray("[Config]\n; Opt%28%3D=x\nOptTimer(0)=1\nOptDbl=1\n"));
    QVERIFY(!IniDocument(odd.readRaw()).fromQSettings());
}

// Random texts written by QSettings itself, under the design's keys, read by the store.
void TestSettingsFile::qsettingsTextsReadAsQSettingsWroteThem()
{
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    QTemporaryDir dir;
    for (int round = 0; round < 10; ++round) {
        const QString path = dir.filePath(u"round%1.ini"_s.arg(round));
        QStringList texts;
        {
            QSettings ini(path, QSettings::IniFormat);
            for (int i = 0; i < SlotCount; ++i) {
                QString text = randomText(random, 30);
                // QSettings cannot keep what UTF-8 cannot hold, nor a NUL.
                for (QChar &c : text) {
                    if (c.isSurrogate() || c.isNull())
                        c = u'?';
                }
                texts << text;
                ini.setValue(
                    Section::Computer_Name + u'/' + Key::Of(&LoadedSettings::OptCompName, i), text);
            }
            ini.sync();
            QCOMPARE(ini.status(), QSettings::NoError);
        }
        SettingsStore store(path);
        for (int i = 0; i < SlotCount; ++i) {
            const QString read =
                store.Get(Section::Computer_Name, Key::Of(&LoadedSettings::OptCompName, i));
            QVERIFY2(read == texts[i],
                     qPrintable(u"seed %1, round %2, slot %3"_s.arg(seed).arg(round).arg(i)));
        }
    }
}

// Lines as hand edits and other tools write them (configparser and crudini put blanks around
// the '='; git config and KConfig read them so too): what the key reads, and the file after a save
// of that key with the text it read (nothing changes) and with another text (only the value does).
void TestSettingsFile::linesAsPeopleAndToolsWriteThem_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("read");         // OptCompName(3) as read; null: no such key
    QTest::addColumn<QByteArray>("afterSave"); // the file after OptCompName(3) is saved as "PC-Z"

    QTest::newRow("blanks around the '=', as configparser writes every key")
        << QByteArray("[Computer_Name]\nOptCompName(3) = PC D\n") << u"PC D"_s
        << QByteArray("[Computer_Name]\nOptCompName(3) = PC-Z\n");
    QTest::newRow("tabs and trailing blanks")
        << QByteArray("[Computer_Name]\nOptCompName(3)\t=\tPC D \t\n") << u"PC D"_s
        << QByteArray("[Computer_Name]\nOptCompName(3)\t=\tPC-Z\n");
    QTest::newRow("an empty value after blanks, as configparser writes one")
        << QByteArray("[Computer_Name]\nOptCompName(3) = \n") << u""_s
        << QByteArray("[Computer_Name]\nOptCompName(3) = PC-Z\n");
    QTest::newRow("framing blanks kept inside quotes")
        << QByteArray("[Computer_Name]\nOptCompName(3) = \" PC D \"\n") << u" PC D "_s
        << QByteArray("[Computer_Name]\nOptCompName(3) = PC-Z\n");
    QTest::newRow("two quotes: the empty text")
        << QByteArray("[Computer_Name]\nOptCompName(3)=\"\"\n") << u""_s
        << QByteArray("[Computer_Name]\nOptCompName(3)=PC-Z\n");
    QTest::newRow("a key written twice: the last line counts, and is the one saved")
        << QByteArray("[Computer_Name]\nOptCompName(3)=PC-A\nOptCompName(3)=PC-B\n") << u"PC-B"_s
        << QByteArray("[Computer_Name]\nOptCompName(3)=PC-A\nOptCompName(3)=PC-Z\n");
    QTest::newRow("'#' and ';' start comments, not keys")
        << QByteArray("[Computer_Name]\n#OptCompName(3)=PC-A\n ;OptCompName(3)=PC-B\n") << QString()
        << QByteArray("[Computer_Name]\nOptCompName(3)=PC-Z\n#OptCompName(3)=PC-A\n"
                      " ;OptCompName(3)=PC-B\n");
    QTest::newRow("mixed line endings: each line keeps its own, a new one takes the first")
        << QByteArray("[Config]\r\nOptLogo=0\n[Computer_Name]\nOptCompName(2)=PC-C\r\n")
        << QString()
        << QByteArray("[Config]\r\nOptLogo=0\n[Computer_Name]\nOptCompName(2)=PC-C\r\n"
                      "OptCompName(3)=PC-Z\r\n");
    QTest::newRow("no line ending after the section's last key: one comes before the new key")
        << QByteArray("[Computer_Name]\nOptCompName(2)=PC-C") << QString()
        << QByteArray("[Computer_Name]\nOptCompName(2)=PC-C\nOptCompName(3)=PC-Z\n");
    QTest::newRow("the old dialect's list a,b")
        << QByteArray("[Computer_Name]\nOptCompName%283%29=a,b\nOptCompOn%283%29=0\n") << u"a,b"_s
        << QByteArray("[Computer_Name]\nOptCompName(3)=PC-Z\nOptCompOn(3)=0\n");
    QTest::newRow("the old dialect's list with blanks, a , b")
        << QByteArray("[Computer_Name]\nOptCompName%283%29=a , b\n") << u"a,b"_s
        << QByteArray("[Computer_Name]\nOptCompName(3)=PC-Z\n");
}

void TestSettingsFile::linesAsPeopleAndToolsWriteThem()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, read);
    QFETCH(QByteArray, afterSave);
    TempStore temp;
    temp.writeRaw(file);
    SettingsStore &store = temp.store();
    QCOMPARE(store.fileCondition(), FileCondition::Readable);
    QCOMPARE(store.Get(Section::Computer_Name, Name3), read.isNull() ? QString() : read);
    if (!read.isNull() && !IniDocument(file).fromQSettings()) {
        // The text it read, saved: the line stays as it was written, blanks and all.
        QVERIFY(store.Save(Section::Computer_Name, Name3, read));
        QCOMPARE(temp.readRaw(), file);
    }
    QVERIFY(store.Save(Section::Computer_Name, Name3, u"PC-Z"_s));
    QCOMPARE(temp.readRaw(), afterSave);
    QCOMPARE(temp.reopen().Get(Section::Computer_Name, Name3), u"PC-Z"_s);
}

// Lines of keys the program does not read, in another encoding, and a comment in one: a start and
// saves leave them byte for byte, and nothing is kept aside (the program read all it needs).
void TestSettingsFile::otherWritersLinesStayWhateverTheirEncoding()
{
    const QByteArray shiftJis = "\x91\x8d\x96\xb1\x95\x94"; // 総務部
    const QByteArray latin1 = "caf\xe9";
    const QByteArray file = "; " + latin1 + "\n[Config]\nOptLogo=0\nNote=" + shiftJis +
                            "\n[Extra " + latin1 + "]\nName=" + shiftJis + "\n";
    TestContext t;
    t.temp.writeRaw(file);
    t.readSettings();
    QCOMPARE(t.temp.store().fileCondition(), FileCondition::Readable);
    QVERIFY(t.temp.store().unreadableCopyPath().isEmpty());
    t.roster.SetName(0, u"PC-A"_s);
    QVERIFY(t.roster.Save_Roster(t.temp.store()));
    const QByteArray after = t.temp.readRaw();
    QVERIFY2(after.startsWith("; " + latin1 + "\n[Config]\nOptLogo=0\nNote=" + shiftJis + "\n"),
             after.left(80).toHex().constData());
    QVERIFY(after.contains("\n[Extra " + latin1 + "]\nName=" + shiftJis + "\n"));
    QCOMPARE(QDir(QFileInfo(t.temp.path()).absolutePath())
                 .entryList({u"KIRODA.ini.unreadable-*"_s})
                 .size(),
             0);
}

void TestSettingsFile::namesAsBytesReadAsTheirTexts_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("saved"); // a value saved after the start, held in memory

    QTest::newRow("the QSettings dialect") << fixture() << QString();
    QTest::newRow("plain, a key written twice, blanks around '='")
        << QByteArray("[Computer_Name]\nOptCompName(0)=a\nOptCompName(0) = b\nOptCompOn(01)=1\n"
                      "[MAC_Address]\nOptMAC_Add(3,17)=5E\n[Destination]\nOptDestPort(4)=9\n")
        << QString();
    QTest::newRow("a line that is not UTF-8, kept aside")
        << QByteArray("[Computer_Name]\nOptCompName(1)=\x91\x8d\nOptCompName(2)=PC\n") << QString();
    QTest::newRow("a value saved, not yet written") << QByteArray("[Config]\nOptDbl=0\n") << u"1"_s;
}

// A reader of many keys names them as bytes (Key::Spelled, SettingsStore::Get of UTF-8 names):
// each reads what the text of its name reads, in every dialect and with texts held in memory;
// and the bytes are the name Key::Of spells, for every key of the table and for indexes out of
// its range.
void TestSettingsFile::namesAsBytesReadAsTheirTexts()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, saved);
    TempStore temp;
    temp.writeRaw(file);
    SettingsStore &store = temp.reopen();
    // Held in memory until the batch is closed: only the store has it.
    SettingsStore::Batch batch(store);
    if (!saved.isEmpty())
        QVERIFY(store.Save(Section::Config, u"OptDbl"_s, saved));
    int found = 0;
    for (const Setting &row : Settings_Table) {
        const bool plain = std::holds_alternative<QString LoadedSettings::*>(row.field);
        const bool octets = std::holds_alternative<OctetTexts LoadedSettings::*>(row.field);
        QList<int> firsts{-1, Index_Count(row.field), 1000, std::numeric_limits<int>::min()};
        for (int i = 0; i < Index_Count(row.field); ++i)
            firsts.append(i);
        const QList<int> seconds = octets ? QList<int>{0, 17, 29, 30, -5} : QList<int>{-1};
        const QByteArray section = row.section->toUtf8();
        for (const int first : plain ? QList<int>{-1} : firsts) {
            for (const int second : seconds) {
                Key::Bytes buffer;
                const QByteArrayView bytes = Key::Spelled(row, first, second, buffer);
                const QString name = Key::Of(row.field, first, second);
                QCOMPARE(QString::fromLatin1(bytes), name);
                QCOMPARE(store.Get(section, bytes), store.Get(*row.section, name));
                found += store.Get(*row.section, name).isEmpty() ? 0 : 1;
            }
        }
    }
    QVERIFY(found > 0);
    QCOMPARE(Key::Of(&LoadedSettings::OptMAC_Add, 3, 17), u"OptMAC_Add(3,17)"_s);
    QCOMPARE(Key::Of(&LoadedSettings::OptTimer, -1), u"OptTimer(-1)"_s);
    QCOMPARE(Key::Of(&LoadedSettings::OptLogo, 4), u"OptLogo"_s);
    // A name of no key of the table reads as its text reads, also where nothing is held.
    QCOMPARE(store.Get(QByteArrayView("Config"), QByteArrayView("OptDbl")),
             store.Get(Section::Config, u"OptDbl"_s));
    QCOMPARE(store.Get(QByteArrayView("Nowhere"), QByteArrayView("OptDbl")), QString());
    if (!saved.isEmpty())
        QCOMPARE(store.Get(QByteArrayView("Config"), QByteArrayView("OptDbl")), saved);
}

QTEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
