// The save command against a real INI file: all 240 roster keys with exactly the texts shown.
#include "roster/HostRoster.h"
#include "settings/SettingsTable.h"
#include "support/TestContext.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;

// Fills a roster through its setters, saves it with Save_Roster and compares the result with what
// the file itself holds, key by key or as raw bytes. rosterKeys gives the first two tests the list
// of expected keys. Each test builds its own stores, so no state passes between tests and their
// order does not matter.
class TestSaveRoster : public QObject
{
    Q_OBJECT
private slots:
    void savesEveryKeyWithTheTextsShown();
    void clearedRosterIsSavedAsEmptyTexts();
    void savedRosterIsWhatTheNextStartShows();

private:
    static QStringList rosterKeys();
};

// Section/key as QSettings lists them, for every key the save command writes.
QStringList TestSaveRoster::rosterKeys()
{
    QStringList keys;
    // 30 slots with one check, one name and six octets each make 30 * 8 = 240 keys.
    for (int i = 0; i < SlotCount; ++i) {
        keys << Section::Computer_Name + u'/' + Key::Of(&LoadedSettings::OptCompOn, i)
             << Section::Computer_Name + u'/' + Key::Of(&LoadedSettings::OptCompName, i);
        for (int j = 0; j < OctetCount; ++j)
            keys << Section::MAC_Address + u'/' + Key::Of(&LoadedSettings::OptMAC_Add, j, i);
    }
    // Sorted as text, so (10) comes before (2); a caller that compares whole lists has to sort its
    // own side too.
    keys.sort();
    return keys;
}

void TestSaveRoster::savesEveryKeyWithTheTextsShown()
{
    TempStore temp; // empty: whatever is on disk afterwards was written by the save
    HostRoster roster;
    roster.SetCheck(0, true);
    roster.SetName(0, u"PC-A"_s);
    roster.SetName(3, u" 経理 PC 2 "_s); // blanks inside and around stay
    roster.SetCheck(17, true);
    roster.SetName(17, u"ｻｰﾊﾞ"_s);
    // One digit, lower case, nothing and a lone blank must come back as they are: the save may not
    // pad, trim or change case.
    const QStringList typed17{u"5"_s, u"ab"_s, u"F"_s, QString(), u" "_s, u"0a"_s};
    for (int j = 0; j < OctetCount; ++j)
        roster.SetOctet(17, j, typed17[j]);
    roster.SetOctet(29, 5, u"FF"_s);
    roster.SetGroupName(1, u" Changed "_s); // not part of the save

    roster.Save_Roster(temp.store());

    QStringList onDisk = temp.keysOnDisk();
    onDisk.sort();
    // The store began empty, so a saved group name would show here as a 241st key.
    QCOMPARE(onDisk.size(), 240);
    QCOMPARE(onDisk, rosterKeys());
    for (int i = 0; i < SlotCount; ++i) {
        const QString check = (i == 0 || i == 17) ? u"1"_s : u"0"_s;
        QCOMPARE(temp.valueOnDisk(Section::Computer_Name, Key::Of(&LoadedSettings::OptCompOn, i)),
                 check);
        for (int j = 0; j < OctetCount; ++j) {
            QString octet;
            if (i == 17)
                octet = typed17[j];
            else if (i == 29 && j == 5)
                octet = u"FF"_s;
            // A null and an empty QString compare equal, so an empty octet proves little here;
            // that its key exists is shown by the list comparison above.
            QCOMPARE(
                temp.valueOnDisk(Section::MAC_Address, Key::Of(&LoadedSettings::OptMAC_Add, j, i)),
                octet);
        }
    }
    QCOMPARE(temp.valueOnDisk(Section::Computer_Name, Key::Of(&LoadedSettings::OptCompName, 0)),
             u"PC-A"_s);
    QCOMPARE(temp.valueOnDisk(Section::Computer_Name, Key::Of(&LoadedSettings::OptCompName, 3)),
             u" 経理 PC 2 "_s);
    QCOMPARE(temp.valueOnDisk(Section::Computer_Name, Key::Of(&LoadedSettings::OptCompName, 17)),
             u"ｻｰﾊﾞ"_s);
    QCOMPARE(temp.valueOnDisk(Section::Computer_Name, Key::Of(&LoadedSettings::OptCompName, 1)),
             QString());
    // The octet index comes first in the key: slot 17's first octet, not slot 0's sixth.
    QCOMPARE(temp.valueOnDisk(Section::MAC_Address, u"OptMAC_Add(0,17)"_s), u"5"_s);
    // Spelled out by hand because the loops above take their names from Key::Of, where swapped
    // indexes could go unnoticed.
    QCOMPARE(temp.valueOnDisk(Section::MAC_Address, u"OptMAC_Add(5,29)"_s), u"FF"_s);
}

// Starts from a file with a text in every roster key, so a save that skipped empty texts would
// leave the old ones behind.
void TestSaveRoster::clearedRosterIsSavedAsEmptyTexts()
{
    TestContext app;
    for (int i = 0; i < SlotCount; ++i) {
        app.temp.store().Save(Section::Computer_Name, Key::Of(&LoadedSettings::OptCompOn, i),
                              u"1"_s);
        app.temp.store().Save(Section::Computer_Name, Key::Of(&LoadedSettings::OptCompName, i),
                              u"PC"_s);
        for (int j = 0; j < OctetCount; ++j)
            app.temp.store().Save(Section::MAC_Address, Key::Of(&LoadedSettings::OptMAC_Add, j, i),
                                  u"0A"_s);
    }
    app.readSettings();
    // Makes sure the old texts reached the roster; otherwise the loop below would clear what was
    // already empty.
    QCOMPARE(app.roster.Slot(29).octets[5], u"0A"_s);

    // What delete-all leaves when it clears names and addresses.
    for (int i = 0; i < SlotCount; ++i) {
        app.roster.SetCheck(i, false);
        app.roster.SetName(i, QString());
        for (int j = 0; j < OctetCount; ++j)
            app.roster.SetOctet(i, j, QString());
    }
    app.roster.Save_Roster(app.temp.store());

    const QStringList onDisk = app.temp.keysOnDisk();
    // Looks only for the roster's keys, since readSettings also writes defaults such as the group
    // names and the file holds more than 240.
    for (const QString &key : rosterKeys())
        QVERIFY2(onDisk.contains(key), qPrintable(key));
    const QByteArray raw = app.temp.readRaw();
    for (int i = 0; i < SlotCount; ++i) {
        QCOMPARE(
            app.temp.valueOnDisk(Section::Computer_Name, Key::Of(&LoadedSettings::OptCompOn, i)),
            u"0"_s);
        QCOMPARE(
            app.temp.valueOnDisk(Section::Computer_Name, Key::Of(&LoadedSettings::OptCompName, i)),
            QString());
        for (int j = 0; j < OctetCount; ++j)
            QCOMPARE(app.temp.valueOnDisk(Section::MAC_Address,
                                          Key::Of(&LoadedSettings::OptMAC_Add, j, i)),
                     QString());
    }
    // Searches the whole file whatever the key, so an old text left on a second line of the same
    // key is found too.
    QVERIFY(!raw.contains("=PC"));
    QVERIFY(!raw.contains("=0A"));
}

// Only the file's bytes pass from the first context to the second, so what the second roster shows
// must come from the file.
void TestSaveRoster::savedRosterIsWhatTheNextStartShows()
{
    TestContext app;
    app.readSettings();
    app.roster.SetCheck(12, true);
    app.roster.SetName(12, u"Build 1"_s);
    for (int j = 0; j < OctetCount; ++j)
        app.roster.SetOctet(12, j, QString::number(j));
    app.roster.Save_Roster(app.temp.store());

    TestContext next;
    next.temp.writeRaw(app.temp.readRaw());
    // Reopened before the settings are read, so that the store starts from the bytes just written.
    next.temp.reopen();
    next.readSettings();
    QCOMPARE(next.roster.Slot(12).check, 1);
    // The neighbour stays unchecked: the check came back for slot 12 alone.
    QCOMPARE(next.roster.Slot(11).check, 0);
    QCOMPARE(next.roster.Slot(12).name, u"Build 1"_s);
    for (int j = 0; j < OctetCount; ++j)
        QCOMPARE(next.roster.Slot(12).octets[j], QString::number(j));
}

// Runs without an application object, so the code under test must not need one.
QTEST_APPLESS_MAIN(TestSaveRoster)
#include "tst_saveroster.moc"
