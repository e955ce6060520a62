// Each computer's reach in the settings file: the section Destination of its own, read at start
// into the roster without a default ever written, what a value that is no valid one does, and
// the one call that saves a slot's reach.
#include "roster/HostRoster.h"
#include "settings/LoadedSettings.h"
#include "settings/SettingsTable.h"
#include "settings/StartupReading.h"
#include "support/TempStore.h"

#include <QtTest>

#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;

Q_DECLARE_METATYPE(ReachTexts)

namespace {
// A file as a start and a save of today leave it: the design's keys alone.
const QByteArray TodaysFile = "[Config]\r\nOptLogo=0\r\nOptDbl=0\r\nOptTimer(0)=1\r\n"
                              "; a comment\r\n\r\n[Computer_Name]\r\nOptCompOn(3)=1\r\n"
                              "OptCompName(3)=nas\r\n[MAC_Address]\r\nOptMAC_Add(0,3)=00\r\n";

// The start: every key read, the roster loaded from what was read.
HostRoster startOn(SettingsStore &store)
{
    LoadedSettings settings;
    Read_Logo_Setting(store, settings);
    Read_Remaining_Settings(store, settings, QSize(19200, 14400), QDate(2007, 3, 13));
    HostRoster roster;
    roster.Load(settings);
    return roster;
}

QString destinationKey(SettingField field, int slot)
{
    return Key::Of(field, slot);
}
} // namespace

class TestReachSettings : public QObject
{
    Q_OBJECT
private slots:
    void keysAreNamedInTheirOwnSection();
    void aFileOfTodayIsLeftAsItWas();
    void storedReachesAreRead();
    void invalidValuesAreKeptAndNotUsed();
    void saveReachWritesOneSlot();
    void saveReachRefusesTextsWithErrors();
    void aPasswordIsTheUsersAloneToRead_data();
    void aPasswordIsTheUsersAloneToRead();
};

void TestReachSettings::keysAreNamedInTheirOwnSection()
{
    QCOMPARE(Key::Of(&LoadedSettings::OptDestAddr, 0), u"OptDestAddr(0)"_s);
    QCOMPARE(Key::Of(&LoadedSettings::OptDestPort, 29), u"OptDestPort(29)"_s);
    QCOMPARE(Key::Of(&LoadedSettings::OptDestRepeat, 7), u"OptDestRepeat(7)"_s);
    QCOMPARE(Key::Of(&LoadedSettings::OptDestPass, 7), u"OptDestPass(7)"_s);
    QCOMPARE(Key::Of(&LoadedSettings::OptDestVia, 7), u"OptDestVia(7)"_s);
    for (SettingField field :
         {SettingField(&LoadedSettings::OptDestAddr), SettingField(&LoadedSettings::OptDestPort),
          SettingField(&LoadedSettings::OptDestRepeat), SettingField(&LoadedSettings::OptDestPass),
          SettingField(&LoadedSettings::OptDestVia)})
        QCOMPARE(Section_Of(field), u"Destination"_s);
}

void TestReachSettings::aFileOfTodayIsLeftAsItWas()
{
    TempStore temp;
    temp.writeRaw(TodaysFile);
    const QByteArray before = temp.readRaw();
    const HostRoster roster = startOn(temp.store());
    // The design's defaults are written back; nothing of Destination is.
    const QByteArray after = temp.readRaw();
    QVERIFY2(!after.contains("Destination") && !after.contains("OptDest"), after.constData());
    QVERIFY(after.startsWith(before.left(before.indexOf("; a comment"))));
    for (int i = 0; i < SlotCount; ++i) {
        QVERIFY(roster.Reach(i).ok());
        QVERIFY(roster.Reach(i).reach.isDefault());
    }
    // A second start writes nothing at all.
    startOn(temp.reopen());
    QCOMPARE(temp.readRaw(), after);
}

void TestReachSettings::storedReachesAreRead()
{
    TempStore temp;
    temp.writeRaw(TodaysFile + "[Destination]\r\nOptDestAddr(3)=10.2.0.15/24\r\n"
                               "OptDestPort(3)=9\r\nOptDestRepeat(3)=3\r\n"
                               "OptDestPass(3)=01-23-45-67-89-AB\r\nOptDestVia(3)=root@gw\r\n"
                               "OptDestAddr(12)=ff02::1%eth1\r\nOptDestPort(29)=7\r\n");
    const QByteArray before = temp.readRaw();
    const HostRoster roster = startOn(temp.store());

    const WakeReach &three = roster.Reach(3).reach;
    QVERIFY(roster.Reach(3).ok());
    QCOMPARE(three.destination.kind, WakeDestination::Kind::DirectedBroadcast);
    QCOMPARE(three.destination.broadcast(), 0x0A0200FFu);
    QCOMPARE(three.port, quint16(9));
    QCOMPARE(three.repeat, 3);
    QCOMPARE(Password_Text(three.password), u"01-23-45-67-89-AB"_s);
    QCOMPARE(Via_Text(three.via), u"root@gw"_s);
    QCOMPARE(roster.Reach(12).reach.destination.kind, WakeDestination::Kind::Ipv6AllNodes);
    QCOMPARE(roster.Reach(29).reach.port, quint16(7));
    QVERIFY(roster.Reach(28).reach.isDefault());
    // Reading them wrote nothing of theirs.
    QVERIFY(temp.readRaw().contains(before.mid(before.indexOf("[Destination]"))));
}

void TestReachSettings::invalidValuesAreKeptAndNotUsed()
{
    // A hand edit gone wrong: said (the slot's reading names each error) and never used in
    // the design's way instead; the texts stay as they are, in the file and for the dialog.
    TempStore temp;
    temp.writeRaw(TodaysFile + "[Destination]\r\nOptDestAddr(3)=10.2.0.300\r\n"
                               "OptDestPort(3)=99999\r\nOptDestVia(3)=-oProxyCommand=x\r\n");
    const QByteArray before = temp.readRaw();
    const HostRoster roster = startOn(temp.store());

    const ReachReading &reading = roster.Reach(3);
    QCOMPARE(reading.errors,
             (QList<ReachError>{
                 {ReachField::Address, ReachProblem::NotAnAddress, u"10.2.0.300"_s},
                 {ReachField::Port, ReachProblem::PortInvalid, u"99999"_s},
                 {ReachField::Via, ReachProblem::ViaHostInvalid, u"-oProxyCommand=x"_s}}));
    QCOMPARE(roster.Reach_Texts_Of(3), (ReachTexts{u"10.2.0.300"_s, u"99999"_s, QString(),
                                                   QString(), u"-oProxyCommand=x"_s}));
    QVERIFY(temp.readRaw().contains(before.mid(before.indexOf("[Destination]"))));
}

void TestReachSettings::saveReachWritesOneSlot()
{
    TempStore temp;
    temp.writeRaw(TodaysFile + "[Destination]\r\nOptDestPort(5)=7\r\n");
    HostRoster roster = startOn(temp.store());
    const QByteArray started = temp.readRaw();

    // Kept in the form each value is kept in; keys of nothing set are not added.
    QVERIFY(roster.Save_Reach(
        temp.store(), 3,
        {u" 10.2.0.15/24 "_s, u"9001"_s, u"2"_s, u"01:23:45:67:89:ab"_s, QString()}));
    const auto dest = [](SettingField f, int i) {
        return destinationKey(f, i);
    };
    QCOMPARE(temp.valueOnDisk(u"Destination"_s, dest(&LoadedSettings::OptDestAddr, 3)),
             u"10.2.0.15/24"_s);
    QCOMPARE(temp.valueOnDisk(u"Destination"_s, dest(&LoadedSettings::OptDestRepeat, 3)), u"2"_s);
    QCOMPARE(temp.valueOnDisk(u"Destination"_s, dest(&LoadedSettings::OptDestPass, 3)),
             u"01-23-45-67-89-AB"_s);
    QStringList destinationKeys;
    for (const QString &key : temp.keysOnDisk()) {
        if (key.startsWith(u"Destination/"_s))
            destinationKeys.append(key);
    }
    destinationKeys.sort();
    QCOMPARE(destinationKeys,
             (QStringList{u"Destination/OptDestAddr(3)"_s, u"Destination/OptDestPass(3)"_s,
                          u"Destination/OptDestPort(5)"_s, u"Destination/OptDestRepeat(3)"_s}));
    QCOMPARE(roster.Reach(3).reach.repeat, 2);
    // The rest of the file as it was.
    const QByteArray saved = temp.readRaw();
    QVERIFY(saved.startsWith(started.left(started.indexOf("[Destination]"))));

    // Clearing a slot writes its keys that the file holds as empty, adds none.
    QVERIFY(roster.Save_Reach(temp.store(), 5, {}));
    QCOMPARE(temp.valueOnDisk(u"Destination"_s, dest(&LoadedSettings::OptDestPort, 5)), QString());
    QVERIFY(!temp.keysOnDisk().contains(u"Destination/OptDestAddr(5)"_s));
    QVERIFY(roster.Reach(5).reach.isDefault());

    // The next start reads what was saved.
    const HostRoster next = startOn(temp.reopen());
    QCOMPARE(next.Reach_Texts_Of(3), roster.Reach_Texts_Of(3));
    QVERIFY(next.Reach(5).reach.isDefault());
}

void TestReachSettings::saveReachRefusesTextsWithErrors()
{
    TempStore temp;
    temp.writeRaw(TodaysFile);
    HostRoster roster = startOn(temp.store());
    roster.SetReach(4, {u"10.2.0.50"_s});
    const QByteArray before = temp.readRaw();
    QVERIFY(!roster.Save_Reach(temp.store(), 4, {u"10.2.0.50"_s, u"0"_s}));
    QCOMPARE(temp.readRaw(), before);
    QCOMPARE(roster.Reach_Texts_Of(4).address, u"10.2.0.50"_s); // the roster keeps its own
    QCOMPARE(roster.Reach_Texts_Of(4).port, QString());
}

void TestReachSettings::aPasswordIsTheUsersAloneToRead_data()
{
    QTest::addColumn<QByteArray>("destination"); // the section as the file holds it before
    QTest::addColumn<int>("modeBefore");
    QTest::addColumn<ReachTexts>("saved"); // slot 3's reach, saved
    QTest::addColumn<int>("modeAfter");
    const QString password = u"01-23-45-67-89-AB"_s;
    QTest::newRow("0644, a password saved: 0600")
        << QByteArray() << 0644 << ReachTexts{{}, {}, {}, password} << 0600;
    QTest::newRow("0640: the group reads no password either")
        << QByteArray() << 0640 << ReachTexts{{}, {}, {}, password} << 0600;
    QTest::newRow("0604: nor do others")
        << QByteArray() << 0604 << ReachTexts{{}, {}, {}, password} << 0600;
    QTest::newRow("0600 stays") << QByteArray() << 0600 << ReachTexts{{}, {}, {}, password} << 0600;
    QTest::newRow("no password: the file's mode is kept")
        << QByteArray() << 0644 << ReachTexts{u"10.2.0.15/24"_s, u"9"_s} << 0644;
    // The start's own write (the defaults) already finds it there.
    QTest::newRow("a password of another slot, written by hand, is one all the same")
        << QByteArray("[Destination]\r\nOptDestPass(9)=01-02-03-04-05-06\r\n") << 0644
        << ReachTexts{u"10.2.0.15/24"_s} << 0600;
    QTest::newRow("the password cleared: the file is not opened to others again")
        << QByteArray("[Destination]\r\nOptDestPass(3)=01-02-03-04-05-06\r\n") << 0644
        << ReachTexts{u"10.2.0.15/24"_s} << 0600;
}

// A password is a secret: a save that leaves one in a file others may read makes the file the
// user's alone (OpenSSH's rule for a private key), and else the file's mode stays as it was.
void TestReachSettings::aPasswordIsTheUsersAloneToRead()
{
    QFETCH(QByteArray, destination);
    QFETCH(int, modeBefore);
    QFETCH(ReachTexts, saved);
    QFETCH(int, modeAfter);
    TempStore temp;
    temp.writeRaw(TodaysFile + destination);
    QVERIFY(::chmod(QFile::encodeName(temp.path()).constData(), mode_t(modeBefore)) == 0);
    HostRoster roster = startOn(temp.reopen());
    QVERIFY(roster.Save_Reach(temp.store(), 3, saved));
    struct stat st = {};
    QVERIFY(::stat(QFile::encodeName(temp.path()).constData(), &st) == 0);
    QCOMPARE(int(st.st_mode & 07777), modeAfter);
    QCOMPARE(temp.valueOnDisk(u"Destination"_s, destinationKey(&LoadedSettings::OptDestPass, 3)),
             saved.password);
    // And any later save of the file keeps it so.
    QVERIFY(temp.store().Save(Section::Config, u"OptLogo"_s, u"1"_s));
    QVERIFY(::stat(QFile::encodeName(temp.path()).constData(), &st) == 0);
    QCOMPARE(int(st.st_mode & 07777), modeAfter);
}

QTEST_GUILESS_MAIN(TestReachSettings)
#include "tst_reachsettings.moc"
