// The presence board over doubles of the network: the rounds, the kernel's states they wait out
// and the limit they end at, the 停止 that holds, the confirmation of a wake-up with its time to
// wake and its limit (on a fake clock), which addresses are probed at all, and the watch that
// tells which computers a wake-up reached.
#include "presence/PresenceBoard.h"
#include "presence/PresenceProber.h"
#include "presence/WakeWatch.h"
#include "roster/HostRoster.h"
#include "support/FakeClock.h"
#include "support/FakePresence.h"
#include "support/FakeSshRunner.h"
#include "support/RecordingEndpoint.h"
#include "support/ScriptedMessageBoxes.h"
#include "wake/MagicPacket.h"
#include "wake/WakeErrors.h"
#include "wake/WakeSender.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>

namespace {
const MacAddress Mac{0x02, 0x00, 0x00, 0x00, 0x00, 0x07};
const Ipv4 Address = Test_Ipv4("192.168.1.7");

SlotQuery query(int slot, const QString &name, std::optional<MacAddress> mac = Mac)
{
    return {slot, name, mac};
}
} // namespace

Q_DECLARE_METATYPE(NeighbourEntry::State)
Q_DECLARE_METATYPE(ReachTexts)

class TestPresenceBoard : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void aDownIsHeldUntilAnAnswer();
    void addressFromTheNeighbourTable();
    void theBestEntryOfAnAddressSpeaks();
    void answersTogetherReadTheTableOnce();
    void probesAcrossARouterByItsServices();
    void anAnswerReadsTheTableAfterIt();
    void waitsForTheKernelsVerdict_data();
    void waitsForTheKernelsVerdict();
    void aRoundEndsAtItsLimit();
    void anAnswerAfterTheLimitChangesNothing();
    void aSlotIsDecidedWhileAnotherIsLookedUp();
    void roundsDecidedTogetherAreToldInTheirOrder();
    void confirmationGivesTheTimeToWake();
    void aComputerAlreadyUpIsNoWakeUp();
    void anAnswerAtThePacketKeepsItsTime();
    void confirmationEndsAtItsLimit();
    void anotherDeviceAtTheAddressIsNoWakeUp();
    void confirmationWithoutAnAddressOfOursEndsAtOnce();
    void confirmationAcrossARouter();
    void confirmationsEndInSlotOrder();
    void watchNotesTheSlotsAWakeUpReached();
    void watchNotesEveryFormOfPacket_data();
    void watchNotesEveryFormOfPacket();
    void watchFollowsEachComputerAsSent();

private:
    void round(const QList<SlotQuery> &queries);
    QString shown(int slot) const
    {
        const SlotPresence &s = m_board->state(slot);
        return Verdict_Text(s.report.verdict) + QLatin1Char(' ') + Evidence_Text(s.report.evidence);
    }

    std::unique_ptr<FakePresence> m_net;
    std::unique_ptr<FakeClock> m_clock;
    std::unique_ptr<PresenceBoard> m_board;
};

void TestPresenceBoard::init()
{
    m_net = std::make_unique<FakePresence>();
    m_net->neighbours.onLink = {{Test_Ipv4("192.168.1.2"), 24, 2}};
    m_net->resolver.names.insert(QStringLiteral("pc7"), {Address});
    m_clock = std::make_unique<FakeClock>();
    m_board = std::make_unique<PresenceBoard>(m_net->services, *m_clock);
    m_board->confirmIntervalMs = 5;
}

void TestPresenceBoard::cleanup()
{
    m_board.reset();
}

void TestPresenceBoard::round(const QList<SlotQuery> &queries)
{
    QSignalSpy finished(m_board.get(), &PresenceBoard::roundFinished);
    m_board->Probe(queries);
    QVERIFY(finished.wait(2000));
    QVERIFY(!m_board->probing());
}

void TestPresenceBoard::aDownIsHeldUntilAnAnswer()
{
    round({query(0, QStringLiteral("pc7"))});
    QCOMPARE(shown(0), u"停止 応答なし"_qs);
    // The name is gone for a round (the name server is away): still 停止, not 不明.
    m_net->resolver.names.clear();
    round({query(0, QStringLiteral("pc7"))});
    QCOMPARE(shown(0), u"停止 応答なし"_qs);
    // An answer ends it.
    m_net->resolver.names.insert(QStringLiteral("pc7"), {Address});
    m_net->probes.answers.insert(Address, Service_Answer(Evidence::Kind::TcpRefused, 445));
    round({query(0, QStringLiteral("pc7"))});
    QCOMPARE(shown(0), u"起動中 TCP 445 拒否"_qs);
    QCOMPARE(m_board->state(0).lastAnswer, m_clock->now());
    // A running computer that stops answering is 停止 again, and a computer never found is 不明.
    m_net->probes.answers.clear();
    round({query(0, QStringLiteral("pc7")), query(1, QStringLiteral("nobody"))});
    QCOMPARE(shown(0), u"停止 応答なし"_qs);
    QCOMPARE(shown(1), u"不明 アドレス不明"_qs);
}

// A slot without a name that resolves is found where its MAC is in the table.
void TestPresenceBoard::addressFromTheNeighbourTable()
{
    const Ipv4 there = Test_Ipv4("192.168.1.40");
    m_net->neighbours.answer(there, Mac);
    round({query(3, QString())});
    QCOMPARE(m_net->probes.probed, QList<Ipv4>{there});
    QCOMPARE(shown(3), u"応答あり ARP 02-00-00-00-00-07"_qs);
    QCOMPARE(m_board->state(3).report.address, std::optional<Ipv4>(there));
    QCOMPARE(m_board->state(3).report.networkMac, std::optional<MacAddress>(Mac));
    // A slot with neither a name nor a MAC is looked for nowhere, not even at an entry whose MAC
    // is all zeros.
    m_net->neighbours.answer(Test_Ipv4("192.168.1.41"), MacAddress{});
    round({query(4, QString(), std::nullopt)});
    QCOMPARE(m_net->probes.probed, QList<Ipv4>{there});
    QCOMPARE(shown(4), u"不明 アドレス不明"_qs);
}

// The kernel holds an entry for the address on each of two interfaces: one with a MAC before
// one without, a reachable one before another; between two without a MAC the first.
void TestPresenceBoard::theBestEntryOfAnAddressSpeaks()
{
    using S = NeighbourEntry::State;
    const Ipv4 second = Test_Ipv4("192.168.1.8");
    const Ipv4 third = Test_Ipv4("192.168.1.9");
    m_net->resolver.names.insert(QStringLiteral("pc8"), {second});
    m_net->resolver.names.insert(QStringLiteral("pc9"), {third});
    auto entry = [](Ipv4 address, S state, std::optional<MacAddress> mac) {
        NeighbourEntry e;
        e.address = address;
        e.state = state;
        e.mac = mac;
        e.confirmedAgoMs = state == S::Reachable ? 0 : 60000;
        return e;
    };
    const MacAddress someoneElse{0x02, 0x00, 0x00, 0x00, 0x00, 0x99};
    m_net->neighbours.entries = {
        entry(Address, S::Reachable, Mac),      entry(Address, S::Stale, someoneElse),
        entry(second, S::Failed, std::nullopt), entry(second, S::Reachable, Mac),
        entry(third, S::NoArp, std::nullopt),   entry(third, S::Failed, std::nullopt)};
    round({query(0, QStringLiteral("pc7")), query(1, QStringLiteral("pc8")),
           query(2, QStringLiteral("pc9"))});
    QCOMPARE(shown(0), u"応答あり ARP 02-00-00-00-00-07"_qs);
    QCOMPARE(shown(1), u"応答あり ARP 02-00-00-00-00-07"_qs);
    QCOMPARE(shown(2), u"不明 ARP なし"_qs);
}

// The answers of a round's slots come within moments of each other: one reading of the table
// serves them all (a slow machine may take two or three), not one for each.
void TestPresenceBoard::answersTogetherReadTheTableOnce()
{
    QList<SlotQuery> queries;
    for (int slot = 0; slot < 10; ++slot) {
        const Ipv4 address = Test_Ipv4("192.168.1.30") + Ipv4(slot);
        m_net->resolver.names.insert(QStringLiteral("pc3%1").arg(slot), {address});
        m_net->neighbours.answer(address, Mac);
        queries.append(query(slot, QStringLiteral("pc3%1").arg(slot)));
    }
    const int before = m_net->neighbours.reads;
    round(queries);
    for (int slot = 0; slot < 10; ++slot)
        QCOMPARE(shown(slot), u"応答あり ARP 02-00-00-00-00-07"_qs);
    QVERIFY2(m_net->neighbours.reads - before <= 3,
             qPrintable(QString::number(m_net->neighbours.reads - before)));
}

void TestPresenceBoard::probesAcrossARouterByItsServices()
{
    const Ipv4 silent = Test_Ipv4("10.20.30.40");
    const Ipv4 up = Test_Ipv4("10.20.30.42");
    m_net->resolver.names.insert(QStringLiteral("far"), {silent});
    m_net->resolver.names.insert(
        QStringLiteral("both"),
        {Test_Ipv4("10.20.30.41"), Test_Ipv4("192.168.1.41"), Test_Ipv4("192.168.1.44")});
    m_net->resolver.names.insert(QStringLiteral("bcast"), {Test_Ipv4("192.168.1.255")});
    m_net->probes.answers.insert(up, Service_Answer(Evidence::Kind::TcpConnected, 22));
    // An entry of the kernel's for a routed address (there is none, its packets go to the
    // router) would say nothing: never 停止 without an answer of its own.
    m_net->neighbours.set(silent, NeighbourEntry::State::Failed);
    SlotQuery byReach = query(3, QStringLiteral("pc7"));
    byReach.address = QStringLiteral("10.20.30.42");
    round({query(0, QStringLiteral("far")), query(1, QStringLiteral("both")),
           query(2, QStringLiteral("bcast")), byReach});
    QCOMPARE(shown(0), u"不明 別のサブネット：応答なし"_qs);
    QCOMPARE(m_board->state(0).report.address, silent);
    QCOMPARE(shown(2), u"不明 ブロードキャストアドレス"_qs);
    // The reach's address is the computer's, whatever its name gives.
    QCOMPARE(shown(3), u"起動中 TCP 22 接続"_qs);
    QCOMPARE(m_board->state(3).report.address, up);
    // Of several addresses the first on our network, probed in full; the routed ones by their
    // services alone, with no packet that has the kernel ask for them.
    QCOMPARE(m_net->probes.routed, (QList<Ipv4>{silent, up}));
    QCOMPARE(m_net->probes.probed, (QList<Ipv4>{silent, Test_Ipv4("192.168.1.41"), up}));
    QCOMPARE(m_net->neighbours.nudged, QList<Ipv4>{Test_Ipv4("192.168.1.41")});
    QVERIFY(!m_net->resolver.asked.contains(u"pc7"_qs));
}

// The table is read once for answers that come together; an answer whose address that reading
// did not have yet reads it again, or another device's answer would pass for the slot's.
void TestPresenceBoard::anAnswerReadsTheTableAfterIt()
{
    const Ipv4 taken = Test_Ipv4("192.168.1.8");
    m_net->resolver.names.insert(QStringLiteral("pc8"), {taken});
    m_net->probes.answers.insert(taken, Service_Answer(Evidence::Kind::TcpConnected, 22));
    const MacAddress someoneElse{0x02, 0x00, 0x00, 0x00, 0x00, 0x99};
    m_net->probes.answering = [&](Ipv4 address) {
        if (address == taken)
            m_net->neighbours.answer(taken, someoneElse);
    };
    round({query(0, QStringLiteral("pc7")), query(1, QStringLiteral("pc8"))});
    QCOMPARE(shown(0), u"停止 応答なし"_qs);
    QCOMPARE(shown(1), u"別の機器 ARP 02-00-00-00-00-99"_qs);
}

// The services are silent; the kernel's entry for the address is in one state or another when
// the round's probes are done, and the round goes by what the kernel makes of it.
void TestPresenceBoard::waitsForTheKernelsVerdict_data()
{
    using S = NeighbourEntry::State;
    QTest::addColumn<S>("state");   // before the round; Other: no entry at all
    QTest::addColumn<bool>("card"); // the card answers the kernel's requests
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("atLeastMs");
    // The kernel's delay before it probes a stale entry, its probing, its resolving.
    QTest::newRow("stale, the card answers after the delay")
        << S::Stale << true << u"応答あり ARP 02-00-00-00-00-07"_qs << 80;
    QTest::newRow("stale, nobody answers the kernel's probes")
        << S::Stale << false << u"停止 応答なし"_qs << 80;
    QTest::newRow("no entry, the card answers the request")
        << S::Other << true << u"応答あり ARP 02-00-00-00-00-07"_qs << 40;
    QTest::newRow("failed before, resolved again: nobody")
        << S::Failed << false << u"停止 応答なし"_qs << 40;
    QTest::newRow("reachable: no wait")
        << S::Reachable << true << u"応答あり ARP 02-00-00-00-00-07"_qs << 0;
    QTest::newRow("permanent: the kernel never asks")
        << S::Permanent << false << u"不明 固定の ARP エントリ"_qs << 0;
    QTest::newRow("no ARP on its network") << S::NoArp << false << u"不明 ARP なし"_qs << 0;
    // Entries the kernel moves on from only in its own time: the round's limit comes first.
    QTest::newRow("delay outlasting the round")
        << S::Delay << true << u"確認中 ARP 確認中"_qs << 300;
    QTest::newRow("probe outlasting the round")
        << S::Probe << true << u"確認中 ARP 確認中"_qs << 300;
}

void TestPresenceBoard::waitsForTheKernelsVerdict()
{
    using S = NeighbourEntry::State;
    QFETCH(S, state);
    QFETCH(bool, card);
    QFETCH(QString, shown);
    QFETCH(int, atLeastMs);
    FakeNeighbourTable &kernel = m_net->neighbours;
    kernel.delayMs = 60;
    kernel.probeMs = 20;
    kernel.resolveMs = 40;
    m_board->setRoundLimitMs(300);
    m_board->setSettleIntervalMs(5);
    if (card)
        kernel.cards.insert(Address, Mac);
    if (state != S::Other)
        kernel.set(Address, state,
                   state == S::NoArp ? std::nullopt : std::optional<MacAddress>(Mac), 60000);
    QElapsedTimer took;
    took.start();
    round({query(0, QStringLiteral("pc7"))});
    QCOMPARE(this->shown(0), shown);
    QVERIFY2(took.elapsed() >= atLeastMs && took.elapsed() < 1000,
             qPrintable(QString::number(took.elapsed())));
    QCOMPARE(m_net->probes.probed, QList<Ipv4>{Address}); // probed once, the table read again
    // Only a stale entry needs a packet of its own to be checked again: the probes' nudge is all.
    QCOMPARE(kernel.nudged, QList<Ipv4>{Address});
}

// A name server that never answers and an address the kernel is still probing: the round ends
// at its limit all the same, with what can be said, in slot order.
void TestPresenceBoard::aRoundEndsAtItsLimit()
{
    m_net->resolver.silent.insert(QStringLiteral("lost"));
    m_net->neighbours.set(Address, NeighbourEntry::State::Probe, Mac, 60000);
    m_board->setRoundLimitMs(100);
    QList<int> order;
    connect(m_board.get(), &PresenceBoard::changed, this,
            [&order](int slot) { order.append(slot); });
    QElapsedTimer took;
    took.start();
    round({query(5, QStringLiteral("lost")), query(2, QStringLiteral("pc7")),
           query(3, QStringLiteral("lost"))});
    QVERIFY2(took.elapsed() >= 100 && took.elapsed() < 1000,
             qPrintable(QString::number(took.elapsed())));
    QCOMPARE(shown(5), u"不明 名前解決がタイムアウト"_qs);
    QCOMPARE(shown(3), u"不明 名前解決がタイムアウト"_qs);
    QCOMPARE(shown(2), u"確認中 ARP 確認中"_qs);
    QCOMPARE(order, (QList<int>{2, 3, 5}));
    // A 停止 is held through a round that cannot tell.
    m_net->neighbours.set(Address, NeighbourEntry::State::Failed);
    round({query(2, QStringLiteral("pc7"))});
    QCOMPARE(shown(2), u"停止 応答なし"_qs);
    m_net->neighbours.set(Address, NeighbourEntry::State::Probe, Mac, 60000);
    round({query(2, QStringLiteral("pc7"))});
    QCOMPARE(shown(2), u"停止 応答なし"_qs);
}

// The probes answer only after the round has ended at its limit: the answer is for nobody.
void TestPresenceBoard::anAnswerAfterTheLimitChangesNothing()
{
    m_board->setRoundLimitMs(20);
    m_net->probes.answerAfterMs = 100;
    m_net->probes.answers.insert(Address, Service_Answer(Evidence::Kind::TcpConnected, 22));
    bool answered = false;
    m_net->probes.answering = [&answered](Ipv4) {
        answered = true;
    };
    round({query(0, QStringLiteral("pc7"))});
    QVERIFY(!answered);
    const QString atTheLimit = shown(0);
    QSignalSpy changed(m_board.get(), &PresenceBoard::changed);
    QTRY_VERIFY(answered);
    QCoreApplication::processEvents();
    QCOMPARE(shown(0), atTheLimit);
    QVERIFY(changed.isEmpty());
}

// The name of one slot is still being looked up while the kernel's verdict on the other comes:
// that one is told at once, not at the round's limit.
void TestPresenceBoard::aSlotIsDecidedWhileAnotherIsLookedUp()
{
    m_net->resolver.silent.insert(QStringLiteral("lost"));
    m_net->neighbours.set(Address, NeighbourEntry::State::Probe, Mac, 60000);
    m_net->probes.answering = [this](Ipv4) {
        QTimer::singleShot(0, this, [this] { m_net->neighbours.answer(Address, Mac); });
    };
    m_board->setRoundLimitMs(300);
    m_board->setSettleIntervalMs(5);
    QElapsedTimer took;
    qint64 toldMs = -1;
    connect(m_board.get(), &PresenceBoard::changed, this, [&](int slot) {
        if (slot == 1 && toldMs < 0)
            toldMs = took.elapsed();
    });
    took.start();
    round({query(0, QStringLiteral("lost")), query(1, QStringLiteral("pc7"))});
    QCOMPARE(shown(1), u"応答あり ARP 02-00-00-00-00-07"_qs);
    QVERIFY2(toldMs >= 0 && toldMs < 150, qPrintable(QString::number(toldMs)));
}

// Six rounds at once, each with a slot the kernel still probes; its verdict on all of them comes
// in one reading, and the rounds are told in the order they were started.
void TestPresenceBoard::roundsDecidedTogetherAreToldInTheirOrder()
{
    PresenceProber prober(m_net->services, *m_clock);
    prober.settleIntervalMs = 5;
    QList<Ipv4> addresses;
    for (int i = 0; i < 6; ++i) {
        addresses.append(Test_Ipv4("192.168.1.20") + Ipv4(i));
        m_net->resolver.names.insert(QStringLiteral("pc2%1").arg(i), {addresses.last()});
        m_net->neighbours.set(addresses.last(), NeighbourEntry::State::Probe, Mac, 60000);
    }
    int answers = 0;
    m_net->probes.answering = [&](Ipv4) {
        if (++answers < addresses.size())
            return;
        // After the last answer is taken: then every slot waits for the kernel.
        QTimer::singleShot(0, this, [&] {
            for (const Ipv4 a : addresses)
                m_net->neighbours.answer(a, Mac);
        });
    };
    QList<int> told;
    connect(&prober, &PresenceProber::reported, this,
            [&told](int round, int, const PresenceReport &) { told.append(round); });
    QList<int> started;
    for (int i = 0; i < 6; ++i)
        started.append(prober.Probe_Round({query(i, QStringLiteral("pc2%1").arg(i))}));
    QTRY_COMPARE(told.size(), 6);
    QCOMPARE(told, started);
}

void TestPresenceBoard::confirmationGivesTheTimeToWake()
{
    QSignalSpy woke(m_board.get(), &PresenceBoard::woke);
    QSignalSpy ended(m_board.get(), &PresenceBoard::confirmationEnded);
    const QDateTime sent = m_clock->now();
    m_board->Confirm({{query(0, QStringLiteral("pc7")), sent}});
    QVERIFY(m_board->state(0).confirming);
    QTRY_VERIFY(m_net->probes.probed.size() >= 3); // a round each interval, none answered
    QCOMPARE(shown(0), u"停止 応答なし"_qs);
    QCOMPARE(m_net->resolver.asked, QStringList{u"pc7"_qs}); // the name once, then its address
    QCOMPARE(m_board->state(0).timeToWakeMs, qint64(-1));

    // 42 seconds later its card answers (heard 50 ms before the round ended)...
    m_clock->advanceSecs(42);
    m_net->neighbours.answer(Address, Mac);
    m_net->neighbours.entries[0].confirmedAgoMs = 50;
    QVERIFY(woke.wait(2000));
    QCOMPARE(woke.at(0).at(1).toLongLong(), qint64(42000 - 50));
    QCOMPARE(shown(0), u"応答あり ARP 02-00-00-00-00-07"_qs);
    QVERIFY(ended.isEmpty()); // ...and it is watched on until its system runs
    m_clock->advanceSecs(20);
    m_net->probes.answers.insert(Address, Service_Answer(Evidence::Kind::TcpConnected, 3389));
    QVERIFY(ended.wait(2000));
    QCOMPARE(ended.at(0), (QVariantList{0, true}));
    QCOMPARE(woke.size(), 1); // the time stays that of the first answer
    QCOMPARE(m_board->state(0).timeToWakeMs, qint64(41950));
    QVERIFY(!m_board->state(0).confirming);
    QVERIFY(!m_board->confirming());
    // Nothing probes after it.
    const qsizetype probes = m_net->probes.probed.size();
    QTest::qWait(50);
    QCOMPARE(m_net->probes.probed.size(), probes);
}

// Its services answer the round right after its packet, which goes at once and not an interval
// later: it was up already, which is not a wake-up of 0 seconds.
void TestPresenceBoard::aComputerAlreadyUpIsNoWakeUp()
{
    m_board->confirmIntervalMs = 60000;
    m_net->probes.answers.insert(Address, Service_Answer(Evidence::Kind::TcpConnected, 22));
    QSignalSpy ended(m_board.get(), &PresenceBoard::confirmationEnded);
    m_board->Confirm({{query(0, QStringLiteral("pc7")), m_clock->now()}});
    QVERIFY(ended.wait(2000));
    QCOMPARE(ended.at(0), (QVariantList{0, true}));
    QVERIFY(m_board->state(0).alreadyUp);
    QCOMPARE(m_board->state(0).timeToWakeMs, qint64(0)); // at the packet's time on the clock
    QVERIFY(!m_board->state(0).neverProbed);
    // One that answers only later woke.
    m_board->confirmIntervalMs = 5;
    m_net->probes.answers.clear();
    m_board->Confirm({{query(0, QStringLiteral("pc7")), m_clock->now()}});
    QTRY_VERIFY(m_net->probes.probed.size() >= 3);
    m_clock->advanceSecs(30);
    m_net->probes.answers.insert(Address, Service_Answer(Evidence::Kind::TcpConnected, 22));
    QVERIFY(ended.wait(2000));
    QVERIFY(!m_board->state(0).alreadyUp);
    QCOMPARE(m_board->state(0).timeToWakeMs, qint64(30000));
}

// Its card answers at the moment of the packet, its services later: the time to wake is that
// first answer's, 0, and told once.
void TestPresenceBoard::anAnswerAtThePacketKeepsItsTime()
{
    QSignalSpy woke(m_board.get(), &PresenceBoard::woke);
    QSignalSpy ended(m_board.get(), &PresenceBoard::confirmationEnded);
    m_net->neighbours.answer(Address, Mac);
    m_net->neighbours.entries[0].confirmedAgoMs = 0;
    m_board->Confirm({{query(0, QStringLiteral("pc7")), m_clock->now()}});
    QVERIFY(woke.wait(2000));
    QCOMPARE(woke.at(0).at(1).toLongLong(), qint64(0));
    m_clock->advanceSecs(20);
    m_net->probes.answers.insert(Address, Service_Answer(Evidence::Kind::TcpConnected, 3389));
    QVERIFY(ended.wait(2000));
    QCOMPARE(woke.size(), 1);
    QCOMPARE(m_board->state(0).timeToWakeMs, qint64(0));
}

void TestPresenceBoard::confirmationEndsAtItsLimit()
{
    QSignalSpy ended(m_board.get(), &PresenceBoard::confirmationEnded);
    m_board->Confirm({{query(0, QStringLiteral("pc7")), m_clock->now()}});
    QTRY_VERIFY(!m_net->probes.probed.isEmpty());
    m_clock->advanceSecs(179);
    QTest::qWait(30);
    QVERIFY(ended.isEmpty());
    m_clock->advanceSecs(1); // three minutes after the packet
    QVERIFY(ended.wait(2000));
    QCOMPARE(ended.at(0), (QVariantList{0, false}));
    QCOMPARE(shown(0), u"停止 応答なし"_qs);
    QVERIFY(m_board->state(0).confirmationEnded);
    const qsizetype probes = m_net->probes.probed.size();
    QTest::qWait(50);
    QCOMPARE(m_net->probes.probed.size(), probes);
}

// DHCP gave the woken computer's address to another device: that device's answer says nothing
// about the computer, which is not confirmed and has no time to wake.
void TestPresenceBoard::anotherDeviceAtTheAddressIsNoWakeUp()
{
    QSignalSpy woke(m_board.get(), &PresenceBoard::woke);
    QSignalSpy ended(m_board.get(), &PresenceBoard::confirmationEnded);
    m_board->Confirm({{query(0, QStringLiteral("pc7")), m_clock->now()}});
    QTRY_VERIFY(!m_net->probes.probed.isEmpty());
    m_clock->advanceSecs(30);
    m_net->neighbours.answer(Address, {0x02, 0x00, 0x00, 0x00, 0x00, 0x99});
    QTRY_COMPARE(shown(0), u"別の機器 ARP 02-00-00-00-00-99"_qs);
    m_clock->advanceSecs(150); // three minutes after the packet
    QVERIFY(ended.wait(2000));
    QCOMPARE(ended.at(0), (QVariantList{0, false}));
    QVERIFY(woke.isEmpty());
    QCOMPARE(m_board->state(0).timeToWakeMs, qint64(-1));
}

void TestPresenceBoard::confirmationWithoutAnAddressOfOursEndsAtOnce()
{
    m_net->resolver.names.insert(QStringLiteral("bcast"), {Test_Ipv4("192.168.1.255")});
    QSignalSpy ended(m_board.get(), &PresenceBoard::confirmationEnded);
    m_board->Confirm({{query(5, QStringLiteral("nobody")), m_clock->now()},
                      {query(6, QStringLiteral("bcast")), m_clock->now()}});
    QTRY_COMPARE(ended.size(), 2);
    QVERIFY(ended.contains(QVariantList{5, false}));
    QVERIFY(ended.contains(QVariantList{6, false}));
    QCOMPARE(shown(5), u"不明 アドレス不明"_qs);
    QCOMPARE(shown(6), u"不明 ブロードキャストアドレス"_qs);
    QVERIFY(m_board->state(5).neverProbed);
    QVERIFY(m_board->state(6).neverProbed);
    QCOMPARE(m_board->state(6).whyNotProbed, Evidence::Of(Evidence::Kind::BroadcastAddress));
    QVERIFY(m_net->probes.probed.isEmpty());
    QVERIFY(!m_board->confirming());

    // A 停止 held from before stays shown; why this wake-up cannot be confirmed is kept apart.
    round({query(0, QStringLiteral("pc7"))});
    QCOMPARE(shown(0), u"停止 応答なし"_qs);
    m_net->resolver.names.remove(QStringLiteral("pc7"));
    m_board->Confirm({{query(0, QStringLiteral("pc7")), m_clock->now()}});
    QTRY_COMPARE(ended.size(), 3);
    QCOMPARE(shown(0), u"停止 応答なし"_qs);
    QVERIFY(m_board->state(0).neverProbed);
    QCOMPARE(m_board->state(0).whyNotProbed, Evidence::Of(Evidence::Kind::NoAddress));
}

// A computer across a router is confirmed by its services, probed every interval: the first
// answer is its time to wake; one that stays silent is given up at the limit, unknown, never
// 停止, and counts as probed (not as one that could not be).
void TestPresenceBoard::confirmationAcrossARouter()
{
    const Ipv4 waking = Test_Ipv4("10.20.30.40");
    m_net->resolver.names.insert(QStringLiteral("far"), {waking});
    SlotQuery silent = query(9, QString());
    silent.address = QStringLiteral("10.20.30.49");
    QSignalSpy woke(m_board.get(), &PresenceBoard::woke);
    QSignalSpy ended(m_board.get(), &PresenceBoard::confirmationEnded);
    m_board->Confirm({{query(8, QStringLiteral("far")), m_clock->now()}, {silent, m_clock->now()}});
    QTRY_VERIFY(m_net->probes.routed.count(waking) >= 2);
    QVERIFY(m_board->state(8).confirming);
    QCOMPARE(shown(8), u"不明 別のサブネット：応答なし"_qs);
    // The address found is kept: the name is looked up once.
    QCOMPARE(m_net->resolver.asked.count(u"far"_qs), 1);
    m_clock->advanceSecs(30);
    m_net->probes.answers.insert(waking, Service_Answer(Evidence::Kind::TcpRefused, 3389));
    QTRY_COMPARE(woke.size(), 1);
    QCOMPARE(woke.at(0), (QVariantList{8, qint64(30000)}));
    QCOMPARE(shown(8), u"起動中 TCP 3389 拒否"_qs);
    m_clock->advanceSecs(150);
    QTRY_COMPARE(ended.size(), 2);
    QCOMPARE(ended.at(1), (QVariantList{9, false}));
    QCOMPARE(shown(9), u"不明 別のサブネット：応答なし"_qs);
    QVERIFY(!m_board->state(9).neverProbed);
    QVERIFY(m_net->probes.routed.contains(Test_Ipv4("10.20.30.49")));
    QVERIFY(m_net->neighbours.nudged.isEmpty());
}

// Computers that did not answer are given up at their limit together, and told in slot order
// whatever order they were woken in.
void TestPresenceBoard::confirmationsEndInSlotOrder()
{
    QList<WokenSlot> woken;
    for (int slot : {17, 3, 29, 8, 12}) {
        m_net->resolver.names.insert(QStringLiteral("pc%1").arg(slot),
                                     {Test_Ipv4("192.168.1.100") + Ipv4(slot)});
        woken.append({query(slot, QStringLiteral("pc%1").arg(slot)), m_clock->now()});
    }
    QSignalSpy ended(m_board.get(), &PresenceBoard::confirmationEnded);
    m_board->Confirm(woken);
    QTRY_VERIFY(m_net->probes.probed.size() >= 10);
    m_clock->advanceSecs(180);
    QTRY_COMPARE(ended.size(), 5);
    QList<int> order;
    for (const QVariantList &e : ended)
        order.append(e.at(0).toInt());
    QCOMPARE(order, (QList<int>{3, 8, 12, 17, 29}));
}

// Slots 2 and 7 ticked and complete; the second datagram fails, so only slot 2 was reached.
void TestPresenceBoard::watchNotesTheSlotsAWakeUpReached()
{
    HostRoster roster;
    for (int i : {2, 5, 7}) {
        roster.SetCheck(i, i != 5);
        roster.SetName(i, QStringLiteral("pc%1").arg(i));
        for (int j = 0; j < OctetCount; ++j)
            roster.SetOctet(i, j, QStringLiteral("%1").arg(i * 16 + j, 2, 16, QLatin1Char('0')));
    }
    RecordingEndpoint endpoint;
    endpoint.failSend(2, WakeError::NoRoute);
    ScriptedMessageBoxes boxes;
    WakeWatch watch(endpoint, *m_clock);
    const QDateTime at = m_clock->now();
    WakeSender(roster, watch, boxes, nullptr).Send_Range(0, 9);
    QCOMPARE(endpoint.sent().size(), 1);
    const QList<WokenSlot> woken = watch.wokenSlots(roster, 0, 9);
    QCOMPARE(woken.size(), 1);
    QCOMPARE(woken[0].query.slot, 2);
    QCOMPARE(woken[0].query.name, u"pc2"_qs);
    QCOMPARE(woken[0].sentAt, at);
    // The range counts: a group that did not hold the slot woke nobody.
    QVERIFY(watch.wokenSlots(roster, 10, 19).isEmpty());
}

void TestPresenceBoard::watchNotesEveryFormOfPacket_data()
{
    QTest::addColumn<ReachTexts>("reach");
    QTest::addColumn<bool>("woken");
    const QString password = QStringLiteral("01-23-45-67-89-AB");
    QTest::addRow("the design's broadcast") << ReachTexts{} << true;
    QTest::addRow("a password: 108 bytes") << ReachTexts{{}, {}, {}, password} << true;
    QTest::addRow("a directed broadcast") << ReachTexts{u"10.2.0.15/24"_qs, u"9"_qs} << true;
    QTest::addRow("unicast, repeated") << ReachTexts{u"10.2.0.15"_qs, {}, u"3"_qs} << true;
    QTest::addRow("a host name") << ReachTexts{u"nas.example"_qs} << true;
    QTest::addRow("IPv6 unicast with a password")
        << ReachTexts{u"2001:db8::15"_qs, {}, {}, password} << true;
    QTest::addRow("every node of a link") << ReachTexts{u"ff02::1%eth0"_qs} << true;
    QTest::addRow("sent over there") << ReachTexts{{}, {}, {}, {}, u"gw"_qs} << true;
    QTest::addRow("sent over there, with a password")
        << ReachTexts{u"10.2.0.15/24"_qs, {}, {}, password, u"gw"_qs} << true;
    QTest::addRow("over there, ssh refused") << ReachTexts{{}, {}, {}, {}, u"far"_qs} << false;
    QTest::addRow("a name that does not resolve") << ReachTexts{u"nowhere.example"_qs} << false;
}

// Whatever way a computer's packet went, the watch knows it was sent; where it could not go,
// the computer is not taken for woken.
void TestPresenceBoard::watchNotesEveryFormOfPacket()
{
    QFETCH(ReachTexts, reach);
    QFETCH(bool, woken);
    HostRoster roster;
    roster.SetCheck(2, true);
    roster.SetName(2, u"pc2"_qs);
    for (int j = 0; j < OctetCount; ++j)
        roster.SetOctet(2, j, QStringLiteral("0%1").arg(j + 1));
    roster.SetReach(2, reach);
    QVERIFY(roster.Reach(2).ok());
    RecordingEndpoint endpoint;
    ScriptedMessageBoxes boxes;
    FakeSshRunner ssh;
    ssh.answer(u"gw"_qs, {}, SshOutcome{});
    m_net->resolver.names.insert(u"nas.example"_qs, {Test_Ipv4("10.2.0.15")});
    WakeWatch watch(endpoint, *m_clock);
    const QDateTime at = m_clock->now();
    WakeSender(roster, watch, boxes, nullptr, {.resolver = &m_net->resolver, .ssh = &ssh})
        .Send_Range(0, 9);
    const QList<WokenSlot> found = watch.wokenSlots(roster, 0, 9);
    QCOMPARE(found.size(), woken ? 1 : 0);
    if (woken) {
        QCOMPARE(found[0].query.slot, 2);
        QCOMPARE(found[0].query.mac, (MacAddress{1, 2, 3, 4, 5, 6}));
        QCOMPARE(found[0].sentAt, at);
    }
}

// A window follows the computers of its command as each is sent, not at the command's end:
// each slot once, with the time of the first packet carrying its MAC (also one sent before it
// followed); two slots with one MAC are both reached; a datagram that is no magic packet, or
// one that failed, reaches nobody.
void TestPresenceBoard::watchFollowsEachComputerAsSent()
{
    HostRoster roster;
    for (int i : {1, 4, 6, 8}) {
        roster.SetCheck(i, true);
        for (int j = 0; j < OctetCount; ++j)
            roster.SetOctet(i, j,
                            QStringLiteral("%1").arg(i == 8 ? 4 : i, 2, 10, QLatin1Char('0')));
    }
    RecordingEndpoint endpoint;
    endpoint.failSend(3, WakeError::SendFailed);
    WakeWatch watch(endpoint, *m_clock);
    MagicPacket packet;
    packet.Fill({1, 1, 1, 1, 1, 1});
    QCOMPARE(watch.SendData(packet.data(), {}), 0);
    m_clock->advanceSecs(1);
    QList<QPair<int, qint64>> told;
    const QDateTime start = m_clock->now().addSecs(-1);
    watch.follow(Ticked_Slot_Queries(roster, 0, 9), [&](const WokenSlot &w) {
        told.append({w.query.slot, start.secsTo(w.sentAt)});
    });
    QCOMPARE(told, (QList<QPair<int, qint64>>{{1, 0}}));
    QByteArray notMagic = packet.data();
    notMagic[50] = 0x33;
    QCOMPARE(watch.SendData(notMagic, {}), 0);
    packet.Fill({4, 4, 4, 4, 4, 4}, SecureOnPassword{1, 2, 3, 4, 5, 6});
    QCOMPARE(watch.SendData(packet.data(), {}), WakeError::SendFailed);
    QCOMPARE(told.size(), 1);
    m_clock->advanceSecs(1);
    QCOMPARE(watch.SendData(packet.data(), {}), 0);
    QCOMPARE(watch.SendData(packet.data(), {}), 0);
    packet.Fill({6, 6, 6, 6, 6, 6});
    m_clock->advanceSecs(1);
    watch.Relayed(packet.data());
    QCOMPARE(told, (QList<QPair<int, qint64>>{{1, 0}, {4, 2}, {8, 2}, {6, 3}}));
    // Following anew forgets the slots followed before.
    roster.SetCheck(9, true);
    for (int j = 0; j < OctetCount; ++j)
        roster.SetOctet(9, j, QStringLiteral("09"));
    watch.follow(Ticked_Slot_Queries(roster, 9, 9), [&](const WokenSlot &w) {
        told.append({w.query.slot, start.secsTo(w.sentAt)});
    });
    watch.follow({}, [&](const WokenSlot &w) { told.append({w.query.slot, -1}); });
    packet.Fill({9, 9, 9, 9, 9, 9});
    QCOMPARE(watch.SendData(packet.data(), {}), 0);
    QCOMPARE(told.size(), 4);
}

QTEST_GUILESS_MAIN(TestPresenceBoard)
#include "tst_presenceboard.moc"
