// The window's wake-up commands with computers whose reach waits (repeats on the timer, ssh to
// a computer over there): a command returns at once and the window stays live while its run
// goes on, its boxes come at the run's end, each computer's confirmation starts as it is sent,
// the scheduled power-on's notice follows its own run, and a second command while one runs goes
// on beside it.
#include "MainWindowFixture.h"
#include "presence/PresenceBoard.h"
#include "support/FakeSshRunner.h"
#include "support/FakeWakeTimer.h"
#include "wake/WakeServices.h"

using namespace Qt::Literals::StringLiterals;

class TestWindowWake : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void aCommandReturnsWhileItsComputersWait();
    void aScheduledPowerOnIsNoticedAfterItsRun();
    void groupsOfOneMinuteFireOneAfterTheOther();
    void aSecondCommandRunsBesideTheFirst();
    void closingTheWindowEndsItsRuns();

private:
    void reach(int slot, const ReachTexts &texts);
    void click(int button);

    std::unique_ptr<MainWindowFixture> m;
    std::unique_ptr<NotingBoxes> m_boxes;
    FakeWakeTimer m_timer;
    FakeSshRunner m_ssh;
    WakeServices m_services;
    // A command that waited on a loop of its own would never return with the waits held: they
    // are let go after a while, so that it fails instead.
    QTimer m_guard;
};

void TestWindowWake::init()
{
    m = std::make_unique<MainWindowFixture>();
    // Each box as it opens, with the slots sent by then.
    m_boxes = std::make_unique<NotingBoxes>(*m, [this](const BoxRequest &request) {
        return request.text + u" | sent "_s + m->sentSlotsText();
    });
    m->test.context.boxes = m_boxes.get();
    m_timer = FakeWakeTimer();
    m_ssh = FakeSshRunner();
    m_ssh.answer(u"gw"_s, {u"sent\tPC\t00-11-22-33-44-03\teth0"_s}, SshOutcome{});
    m_ssh.answer(u"far"_s, {u"Permission denied (publickey)."_s}, {SshOutcome::End::Exited, 255});
    m_services = {.resolver = &m->test.presence.resolver, .ssh = &m_ssh, .timer = &m_timer};
    m->test.context.wake = &m_services;
    m_guard.setSingleShot(true);
    m_guard.callOnTimeout([this] { m_timer.fireAll(); });
    m_guard.start(5000);
    // Every computer has an address on this computer's network, where nothing answers yet: its
    // confirmation goes on until its limit.
    FakePresence &net = m->test.presence;
    net.neighbours.onLink = {{Test_Ipv4("192.168.1.2"), 24, 2}};
    for (int slot = 0; slot < SlotCount; ++slot)
        net.resolver.names.insert(u"PC-%1"_s.arg(slot), {Test_Ipv4("192.168.1.100") + slot});
}

void TestWindowWake::cleanup()
{
    m_guard.stop();
    m.reset();
    QCOMPARE(Open_Windows(), QStringList());
}

void TestWindowWake::reach(int slot, const ReachTexts &texts)
{
    const std::array<std::pair<SettingField, QString>, 5> keys{{
        {&LoadedSettings::OptDestAddr, texts.address},
        {&LoadedSettings::OptDestPort, texts.port},
        {&LoadedSettings::OptDestRepeat, texts.repeat},
        {&LoadedSettings::OptDestPass, texts.password},
        {&LoadedSettings::OptDestVia, texts.via},
    }};
    for (const auto &[field, text] : keys) {
        if (!text.isEmpty())
            m->save(Section::Destination, Key::Of(field, slot), text);
    }
}

void TestWindowWake::click(int button)
{
    QTest::mouseClick(m->window->Toolbar1->widgetForAction(m->window->Toolbar1Button(button)),
                      Qt::LeftButton);
}

// Ctrl+O over a computer of the design's, one sent three times and two through computers over
// there: the command returns with what could go at once sent, each of those already being
// confirmed; the rest follows on the event loop, and the one box (ssh refused) comes last.
void TestWindowWake::aCommandReturnsWhileItsComputersWait()
{
    m->saveSlot(1, true, u"PC-1"_s);
    m->saveSlot(2, true, u"PC-2"_s);
    m->saveSlot(3, true, u"PC-3"_s);
    m->saveSlot(4, true, u"PC-4"_s);
    reach(2, {{}, {}, u"3"_s});
    reach(3, {{}, {}, {}, {}, u"gw"_s});
    reach(4, {{}, {}, {}, {}, u"far"_s});
    m->start();
    PresenceBoard &board = m->window->windows().presence();
    QVERIFY(m->trigger(u"mnuFileCompOn"_s));
    QCOMPARE(m->sentSlots(), (QList<int>{1, 2}));
    QCOMPARE(m_ssh.calls().size(), 2);
    QCOMPARE(m_timer.waiting(), 1);
    QVERIFY(m_boxes->notes.isEmpty());
    QVERIFY(board.state(1).confirming);
    QVERIFY(board.state(2).confirming);
    QVERIFY(!board.state(3).confirming);
    // The computers over there answer on the event loop: the one that sent is confirmed now.
    QTRY_VERIFY(board.state(3).confirming);
    QVERIFY(!board.state(4).confirming);
    QVERIFY(m_boxes->notes.isEmpty()); // the repeats still wait
    QCOMPARE(m_timer.fireNext(), true);
    QVERIFY(m_boxes->notes.isEmpty());
    QCOMPARE(m_timer.fireAll(), 1);
    QCOMPARE(m->sentSlots(), (QList<int>{1, 2, 2, 2}));
    QCOMPARE(m_boxes->notes, QStringList{u"エラー14 | sent 1,2,2,2"_s});
    QCOMPARE(m->test.boxes.shown().size(), 1);
    QCOMPARE(m->test.boxes.shown().at(0).request.title, u"ｴﾗｰ確認"_s);
}

// The group fires at its minute; its notice waits for its run, and a tick in the same minute
// while it runs fires nothing again. The notice says how the run ended.
void TestWindowWake::aScheduledPowerOnIsNoticedAfterItsRun()
{
    m->save(Section::Config, Key::Of(&LoadedSettings::OptTimer, 0), u"1"_s);
    m->save(Section::Config, Key::Of(&LoadedSettings::OptHiduke, 0), u"2007/03/13"_s);
    m->save(Section::Config, Key::Of(&LoadedSettings::OptTime, 0), u"10"_s);
    m->save(Section::Config, Key::Of(&LoadedSettings::OptTime, 1), u"05"_s);
    m->saveSlot(1, true, u"PC-1"_s);
    m->saveSlot(2, true, u"PC-2"_s);
    reach(1, {{}, {}, u"2"_s});
    reach(2, {{}, {}, {}, {}, u"far"_s});
    m->start();
    m->test.clock.set(QDateTime(QDate(2007, 3, 13), QTime(10, 5, 20)));
    m->window->Timer1_Timer();
    QCOMPARE(m->sentSlots(), QList<int>{1});
    QVERIFY(m_boxes->notes.isEmpty());
    QVERIFY(m->window->scheduler().isArmed(0));
    m->test.clock.set(QDateTime(QDate(2007, 3, 13), QTime(10, 5, 53)));
    m->window->Timer1_Timer();
    QCOMPARE(m->sentSlots(), QList<int>{1});
    QCOMPARE(m_timer.waiting(), 1);
    QTRY_COMPARE(m_ssh.calls().size(), 1);
    QTest::qWait(20); // the computer over there has answered by now
    QVERIFY(m_boxes->notes.isEmpty());
    QCOMPARE(m_timer.fireAll(), 1);
    QCOMPARE(
        m_boxes->notes,
        (QStringList{u"エラー14 | sent 1,1"_s,
                     u"指定の時間（2007/03/13 10:05）です。　\n「Workgroup 1」のコンピュータの電源"
                     u"をＯＮにできませんでした（エラー14）。　 | sent 1,1"_s}));
    QVERIFY(!m->window->scheduler().isArmed(0));
    QCOMPARE(m->test.settings.OptTimer[0], u"0"_s);
}

// Two groups of one minute: the second group's command starts once the first's notice is
// closed, though the first group's run waited.
void TestWindowWake::groupsOfOneMinuteFireOneAfterTheOther()
{
    for (int g : {0, 1}) {
        m->save(Section::Config, Key::Of(&LoadedSettings::OptTimer, g), u"1"_s);
        m->save(Section::Config, Key::Of(&LoadedSettings::OptHiduke, g), u"2007/03/13"_s);
        m->save(Section::Config, Key::Of(&LoadedSettings::OptTime, 2 * g), u"10"_s);
        m->save(Section::Config, Key::Of(&LoadedSettings::OptTime, 2 * g + 1), u"05"_s);
    }
    m->saveSlot(1, true, u"PC-1"_s);
    m->saveSlot(11, true, u"PC-11"_s);
    reach(1, {{}, {}, u"2"_s});
    m->start();
    m->test.clock.set(QDateTime(QDate(2007, 3, 13), QTime(10, 5, 20)));
    m->window->Timer1_Timer();
    QCOMPARE(m->sentSlots(), QList<int>{1});
    QVERIFY(m->window->scheduler().isArmed(1));
    QCOMPARE(m_timer.fireAll(), 1);
    const QString done = u"指定の時間です。　コンピュータの電源をＯＮにしました。　"_s;
    QCOMPARE(m_boxes->notes, (QStringList{done + u" | sent 1,1"_s, done + u" | sent 1,1,11"_s}));
    QVERIFY(!m->window->scheduler().isArmed(0));
    QVERIFY(!m->window->scheduler().isArmed(1));
}

// A command while another still runs starts at once and goes on beside it: its packets go out
// now, its box comes at its own end while the first still waits, and the first ends as it
// would have alone.
void TestWindowWake::aSecondCommandRunsBesideTheFirst()
{
    m->saveSlot(1, true, u"PC-1"_s);
    m->saveSlot(11, true, u"PC-11"_s);
    m->saveSlot(12, true, u"PC-12"_s);
    reach(1, {{}, {}, u"2"_s});
    reach(11, {{}, {}, {}, {}, u"far"_s});
    m->start();
    click(6); // group 1
    QCOMPARE(m->sentSlots(), QList<int>{1});
    QCOMPARE(m_timer.waiting(), 1);
    click(8); // group 2, while group 1's run waits
    QCOMPARE(m->sentSlots(), (QList<int>{1, 12}));
    QTRY_COMPARE(m_boxes->notes, QStringList{u"エラー14 | sent 1,12"_s});
    QCOMPARE(m_timer.waiting(), 1);
    // The same computer twice: the second run's packets are its own.
    click(6);
    QCOMPARE(m->sentSlots(), (QList<int>{1, 12, 1}));
    QCOMPARE(m_timer.fireAll(), 2);
    QCOMPARE(m->sentSlots(), (QList<int>{1, 12, 1, 1, 1}));
    QCOMPARE(m_boxes->notes.size(), 1);
}

// The window goes while a run waits: the run goes with it, and nothing of it is left to fire.
void TestWindowWake::closingTheWindowEndsItsRuns()
{
    m->saveSlot(1, true, u"PC-1"_s);
    m->saveSlot(2, true, u"PC-2"_s);
    reach(1, {{}, {}, u"3"_s});
    reach(2, {{}, {}, {}, {}, u"gw"_s});
    m->start();
    click(4);
    QCOMPARE(m->sentSlots(), QList<int>{1});
    QCOMPARE(m_timer.waiting(), 1);
    m->window.reset();              // and its endpoint with it
    QCOMPARE(m_timer.fireAll(), 1); // its receiver is gone: nothing runs
    QTest::qWait(20);               // nor does the answer from over there
    QVERIFY(m_boxes->notes.isEmpty());
}

QTEST_MAIN(TestWindowWake)
#include "tst_windowwake.moc"
