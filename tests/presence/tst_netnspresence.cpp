// The real resolver, neighbour table and probes, run as an ordinary user (uid 65534) in network
// namespaces of the test's own: one private network per far computer, names from a hosts file
// of the test's namespace (no name server is asked). The computer of the test sends the real
// magic packets through the program's endpoint and confirms them as the main window does.
//
//   network 0  "sleeper"  no address until woken; its address after 1.5 s, its services 3 s
//                         later (until then a firewall drops TCP and ICMP)
//   network 1  "never"    no address, ever
//   network 2  "other"    up, but the address answers with another MAC than the slot's
//   network 3  "walled"   up, its nftables drop TCP and ICMP: only its card answers
//   slot 4     "nobody"   no such name, no MAC the network knows
//   slot 5     "walled"   again, with no MAC typed: the network's is found for it
//
// Then the walled computer's entry made stale, two computers that answer but one kind of probe
// each (networks 4 and 5), which the kernel re-checks only after its delay,
// and 30 names asked of a name server that never answers, round after round, and one such name
// asked together with names of the hosts file.
#include "presence/NetlinkNeighbourTable.h"
#include "presence/PresenceBoard.h"
#include "presence/PresenceServices.h"
#include "presence/SystemHostResolver.h"
#include "presence/WakeWatch.h"
#include "roster/HostRoster.h"
#include "support/AsNobody.h"
#include "support/PrivateNetwork.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/SilentNameServer.h"
#include "support/Sleeper.h"
#include "support/WaitUntil.h"
#include "system/Clock.h"
#include "wake/UdpDatagramEndpoint.h"
#include "wake/WakeSender.h"

#include <QDir>
#include <QtTest>

#include <memory>

#include <cerrno>

#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
constexpr int AddressDelayMs = 1500;
// Long enough for a round to see the card answer before the services do: the kernel asks for an
// address once a second, and after three unanswered requests waits for the next packet.
constexpr int ServiceDelayMs = 3000;
constexpr qint64 ConfirmLimitMs = 8000;

QString farMac(int n, int last)
{
    return QStringLiteral("02:00:00:00:%1:%2")
        .arg(n, 2, 16, QLatin1Char('0'))
        .arg(last, 2, 16, QLatin1Char('0'));
}

void putSlot(HostRoster &roster, int slot, const QString &name, const QString &mac)
{
    roster.SetCheck(slot, true);
    roster.SetName(slot, name);
    const QStringList octets = mac.split(QLatin1Char(':'));
    for (int j = 0; j < OctetCount; ++j)
        roster.SetOctet(slot, j, octets.value(j));
}

// The threads of this process.
int threadCount()
{
    return int(QDir(QStringLiteral("/proc/self/task"))
                   .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                   .size());
}

// Runs one round of the board and waits for its end.
bool roundOver(PresenceBoard &board, const QList<SlotQuery> &queries, int limitMs)
{
    bool done = false;
    const QMetaObject::Connection c =
        QObject::connect(&board, &PresenceBoard::roundFinished, [&done] { done = true; });
    board.Probe(queries);
    const bool ended = Wait_Until([&done] { return done; }, limitMs);
    QObject::disconnect(c);
    return ended;
}

} // namespace

class TestNetnsPresence : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void beforeAndAfterTheWakeUp();
    void aStaleEntryIsCheckedAgain();
    void eachKindOfAnswerIsHeard();
    void aLinkWithoutMacsGivesNone();
    void lookupsShareASmallPool();
    void aSilentNameHoldsUpNoneAskedWithIt();

private:
    std::unique_ptr<PrivateNetwork::Networks> m_networks;
    std::unique_ptr<Sleeper> m_sleeper;
};

void TestNetnsPresence::initTestCase()
{
    if (::geteuid() != 0)
        QSKIP("needs root for network namespaces (run make test as root or with sudo)");
    if (QStandardPaths::findExecutable(QStringLiteral("nft")).isEmpty() &&
        !QFileInfo::exists(QStringLiteral("/usr/sbin/nft")))
        QSKIP("nftables is not installed (scripts/install-deps.sh installs it)");
    m_networks = std::make_unique<PrivateNetwork::Networks>();
    using PrivateNetwork::FarHost;
    QString why = m_networks->enter();
    if (why.isEmpty())
        why = m_networks->addHost(0, FarHost{farMac(0, 1), false});
    if (why.isEmpty())
        why = m_networks->addHost(1, FarHost{farMac(1, 1), false});
    if (why.isEmpty())
        why = m_networks->addHost(2, FarHost{farMac(2, 0x99), true});
    if (why.isEmpty())
        why = m_networks->addHost(3, FarHost{farMac(3, 1), true});
    if (why.isEmpty())
        why = m_networks->nftInFar(
            3, QStringLiteral("table inet wall {\n"
                              "  chain input { type filter hook input priority 0;\n"
                              "    meta l4proto { tcp, icmp } drop\n"
                              "  }\n"
                              "}\n"));
    // Long waits for a name server: only the silent one of lookupsShareASmallPool is there to
    // wait for, every other lookup is refused at once.
    if (why.isEmpty())
        why = m_networks->useHostsFile(
            {
                QStringLiteral("127.0.0.1 localhost"),
                QStringLiteral("%1 sleeper").arg(PrivateNetwork::Networks::farAddress(0)),
                QStringLiteral("%1 never").arg(PrivateNetwork::Networks::farAddress(1)),
                QStringLiteral("%1 other").arg(PrivateNetwork::Networks::farAddress(2)),
                QStringLiteral("%1 walled").arg(PrivateNetwork::Networks::farAddress(3)),
            },
            QStringLiteral("timeout:30 attempts:3"));
    if (!why.isEmpty())
        QSKIP(qPrintable(why));
    // No lookup can leave: there is no route out of the namespace (a UDP connect only asks the
    // routing table, it sends nothing).
    const int probe = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in outside{};
    outside.sin_family = AF_INET;
    outside.sin_port = htons(53);
    outside.sin_addr.s_addr = htonl(0x08080808);
    QCOMPARE(::connect(probe, reinterpret_cast<sockaddr *>(&outside), sizeof outside), -1);
    QCOMPARE(errno, ENETUNREACH);
    ::close(probe);
    m_sleeper = std::make_unique<Sleeper>(*m_networks, 0, farMac(0, 1),
                                          Sleeper::Timing{AddressDelayMs, ServiceDelayMs});
    QVERIFY2(m_sleeper->error().isEmpty(), qPrintable(m_sleeper->error()));
}

void TestNetnsPresence::cleanupTestCase()
{
    m_sleeper.reset();
    m_networks.reset();
}

void TestNetnsPresence::beforeAndAfterTheWakeUp()
{
    const AsNobody::Outcome outcome = AsNobody::run([](const AsNobody::AskParent &) {
        QStringList said;
        HostRoster roster;
        putSlot(roster, 0, QStringLiteral("sleeper"), farMac(0, 1));
        putSlot(roster, 1, QStringLiteral("never"), farMac(1, 1));
        putSlot(roster, 2, QStringLiteral("other"), farMac(2, 1));
        putSlot(roster, 3, QStringLiteral("walled"), farMac(3, 1));
        putSlot(roster, 4, QStringLiteral("nobody"), farMac(4, 1));
        roster.SetName(5, QStringLiteral("walled")); // no MAC typed: MACアドレス取得 finds it
        SystemClock clock;
        PresenceBoard board(System_Presence_Services(), clock);
        board.confirmLimitMs = ConfirmLimitMs;

        // Before: one round over every slot.
        const QList<SlotQuery> queries = Filled_Slot_Queries(roster);
        bool roundDone = false;
        QObject::connect(&board, &PresenceBoard::roundFinished, [&] { roundDone = true; });
        board.Probe(queries);
        // A round ends by its own limit at the latest: the wait catches one that never ends, and
        // gives a slow machine all the time the round itself may take.
        if (!Wait_Until([&] { return roundDone; }, board.roundLimitMs() + 20000))
            said.append(QStringLiteral("the first round did not finish"));
        if (const std::optional<MacAddress> found = board.state(5).report.networkMac)
            said.append(QStringLiteral("network MAC 5 ") + Mac_Text(*found));
        for (const SlotQuery &q : queries) {
            const SlotPresence &s = board.state(q.slot);
            said.append(QStringLiteral("before %1 %2 %3")
                            .arg(q.slot)
                            .arg(Verdict_Text(s.report.verdict), Evidence_Text(s.report.evidence)));
        }

        // The wake-up of the sleeper and of the one that never wakes, as the command sends it.
        QStringList seen; // the sleeper's verdicts as they change
        QObject::connect(&board, &PresenceBoard::changed, [&](int slot) {
            const QString v = Verdict_Text(board.state(slot).report.verdict);
            if (slot == 0 && (seen.isEmpty() || seen.last() != v))
                seen.append(v);
        });
        int ended = 0;
        QObject::connect(&board, &PresenceBoard::confirmationEnded, [&](int slot, bool answered) {
            ++ended;
            said.append(QStringLiteral("ended %1 %2").arg(slot).arg(answered));
        });
        UdpDatagramEndpoint endpoint;
        ScriptedMessageBoxes boxes;
        WakeWatch watch(endpoint, clock);
        const QDateTime sent = clock.now();
        WakeSender(roster, watch, boxes, nullptr).Send_Range(0, 1);
        const QList<WokenSlot> woken = watch.wokenSlots(roster, 0, 1);
        said.append(QStringLiteral("woken %1").arg(woken.size()));
        board.Confirm(woken);
        if (!Wait_Until([&] { return ended == 2; }, int(ConfirmLimitMs) + 20000))
            said.append(QStringLiteral("the confirmations did not end"));
        const qint64 waited = sent.msecsTo(clock.now());
        said.append(QStringLiteral("sequence ") + seen.join(QLatin1Char(',')));
        said.append(QStringLiteral("time to wake %1").arg(board.state(0).timeToWakeMs));
        said.append(QStringLiteral("never after %1 %2 waited %3")
                        .arg(Verdict_Text(board.state(1).report.verdict))
                        .arg(board.state(1).timeToWakeMs)
                        .arg(waited));
        return said;
    });
    if (!outcome.skipped.isEmpty())
        QSKIP(qPrintable(outcome.skipped));
    QVERIFY2(outcome.failure.isEmpty(), qPrintable(outcome.failure));
    const QStringList &said = outcome.result;
    qInfo().noquote() << said.join(QLatin1Char('\n'));

    QVERIFY(said.contains(QStringLiteral("before 0 停止 応答なし")));
    QVERIFY(said.contains(QStringLiteral("before 1 停止 応答なし")));
    QVERIFY(said.contains(QStringLiteral("before 2 別の機器 ARP 02-00-00-00-02-99")));
    QVERIFY(said.contains(QStringLiteral("before 3 応答あり ARP 02-00-00-00-03-01")));
    QVERIFY(said.contains(QStringLiteral("before 4 不明 アドレス不明")));
    QVERIFY(said.contains(QStringLiteral("before 5 応答あり ARP 02-00-00-00-03-01")));
    QVERIFY(said.contains(QStringLiteral("network MAC 5 02-00-00-00-03-01")));
    QVERIFY(said.contains(QStringLiteral("woken 2")));
    QVERIFY(said.contains(QStringLiteral("sequence 停止,応答あり,起動中")));
    QVERIFY(said.contains(QStringLiteral("ended 0 1")));
    QVERIFY(said.contains(QStringLiteral("ended 1 0")));
    QVERIFY(m_sleeper->woken());

    // The time to wake is the sleeper's delay, give or take the one-second rounds.
    const QString ttw = said.filter(QStringLiteral("time to wake ")).value(0);
    const qint64 ms = ttw.section(QLatin1Char(' '), 3).toLongLong();
    QVERIFY2(ms >= AddressDelayMs - 100 && ms <= AddressDelayMs + 2000, qPrintable(ttw));

    // The one that never woke stayed 停止 and was given up at its limit.
    const QString never = said.filter(QStringLiteral("never after ")).value(0);
    QVERIFY2(never.startsWith(QStringLiteral("never after 停止 -1 waited ")), qPrintable(never));
    const qint64 waited = never.section(QLatin1Char(' '), 5).toLongLong();
    QVERIFY2(waited >= ConfirmLimitMs && waited <= ConfirmLimitMs + 2500, qPrintable(never));
}

// Only its card answers, and the kernel's entry for it is stale: the kernel asks again only once
// its delay has passed after the round's first packet, and the round waits for that answer.
void TestNetnsPresence::aStaleEntryIsCheckedAgain()
{
    const QString walled = PrivateNetwork::Networks::farAddress(3);
    QProcess ip;
    ip.start(QStringLiteral("ip"),
             {QStringLiteral("neigh"), QStringLiteral("replace"), walled, QStringLiteral("lladdr"),
              farMac(3, 1), QStringLiteral("dev"), PrivateNetwork::Networks::device(3),
              QStringLiteral("nud"), QStringLiteral("stale")});
    QVERIFY(ip.waitForFinished(10000));
    QCOMPARE(ip.exitCode(), 0);
    const AsNobody::Outcome outcome = AsNobody::run([](const AsNobody::AskParent &) {
        HostRoster roster;
        putSlot(roster, 3, QStringLiteral("walled"), farMac(3, 1));
        SystemClock clock;
        PresenceBoard board(System_Presence_Services(), clock);
        QElapsedTimer took;
        took.start();
        const bool ended = roundOver(board, {Slot_Query(roster, 3)}, 15000);
        const SlotPresence &s = board.state(3);
        return QStringList{
            QStringLiteral("%1 %2 %3")
                .arg(ended ? QStringLiteral("ended") : QStringLiteral("running"))
                .arg(Verdict_Text(s.report.verdict), Evidence_Text(s.report.evidence)),
            QString::number(took.elapsed())};
    });
    if (!outcome.skipped.isEmpty())
        QSKIP(qPrintable(outcome.skipped));
    QVERIFY2(outcome.failure.isEmpty(), qPrintable(outcome.failure));
    QCOMPARE(outcome.result.value(0), QStringLiteral("ended 応答あり ARP 02-00-00-00-03-01"));
    const int ms = outcome.result.value(1).toInt();
    QVERIFY2(ms >= 4500 && ms < PresenceProber::DefaultRoundLimitMs,
             qPrintable(QString::number(ms)));
}

// Two computers that each answer one probe alone: the one whose firewall drops TCP answers the
// echo (where ordinary users may send one), the one that lets only ssh in refuses on its port.
// And a round's probes leave no socket open behind them.
void TestNetnsPresence::eachKindOfAnswerIsHeard()
{
    using PrivateNetwork::FarHost;
    using PrivateNetwork::Networks;
    QString why = m_networks->addHost(4, FarHost{farMac(4, 1), true});
    if (why.isEmpty())
        why = m_networks->nftInFar(4, QStringLiteral("table inet wall {\n"
                                                     "  chain input { type filter hook input "
                                                     "priority 0;\n"
                                                     "    meta l4proto tcp drop\n"
                                                     "  }\n"
                                                     "}\n"));
    if (why.isEmpty())
        why = m_networks->addHost(5, FarHost{farMac(5, 1), true});
    if (why.isEmpty())
        why = m_networks->nftInFar(5, QStringLiteral("table inet wall {\n"
                                                     "  chain input { type filter hook input "
                                                     "priority 0;\n"
                                                     "    tcp dport != 22 drop\n"
                                                     "    meta l4proto icmp drop\n"
                                                     "  }\n"
                                                     "}\n"));
    if (!why.isEmpty())
        QSKIP(qPrintable(why));
    // The system's default lets nobody open an echo socket; the test's computer lets everyone.
    QFile range(QStringLiteral("/proc/sys/net/ipv4/ping_group_range"));
    if (!range.open(QIODevice::WriteOnly) || range.write("0 2147483647\n") < 0 || !range.flush())
        QSKIP("the test's computer cannot let an ordinary user send an echo");
    range.close();
    const AsNobody::Outcome outcome = AsNobody::run([](const AsNobody::AskParent &) {
        HostRoster roster;
        putSlot(roster, 0, Networks::farAddress(4), farMac(4, 1));
        putSlot(roster, 1, Networks::farAddress(5), farMac(5, 1));
        const QList<SlotQuery> queries{Slot_Query(roster, 0), Slot_Query(roster, 1)};
        SystemClock clock;
        PresenceBoard board(System_Presence_Services(), clock);
        auto openFiles = [] {
            return QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::System).size();
        };
        QStringList said;
        // The first round opens what stays open (the resolver's pool, the event loop's own).
        if (!roundOver(board, queries, 15000))
            said.append(QStringLiteral("the first round did not finish"));
        const qsizetype before = openFiles();
        if (!roundOver(board, queries, 15000))
            said.append(QStringLiteral("the second round did not finish"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        said.append(QStringLiteral("left open %1").arg(openFiles() - before));
        for (const SlotQuery &q : queries) {
            const SlotPresence &s = board.state(q.slot);
            said.append(QStringLiteral("%1 %2 %3")
                            .arg(q.slot)
                            .arg(Verdict_Text(s.report.verdict), Evidence_Text(s.report.evidence)));
        }
        return said;
    });
    if (!outcome.skipped.isEmpty())
        QSKIP(qPrintable(outcome.skipped));
    QVERIFY2(outcome.failure.isEmpty(), qPrintable(outcome.failure));
    QCOMPARE(outcome.result,
             (QStringList{QStringLiteral("left open 0"), QStringLiteral("0 起動中 ICMP エコー"),
                          QStringLiteral("1 起動中 TCP 22 拒否")}));
}

// A point-to-point link (a tun device, as a VPN makes) has no link addresses: the kernel's entry
// for its peers is of no ARP, and carries no MAC, although the kernel gives it an empty one.
void TestNetnsPresence::aLinkWithoutMacsGivesNone()
{
    const QString why = m_networks->addTunnel(PrivateNetwork::Route::None);
    if (!why.isEmpty())
        QSKIP(qPrintable(why));
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    QVERIFY(fd >= 0);
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(9001);
    peer.sin_addr.s_addr = htonl(*Ipv4_From_Text(QStringLiteral("10.98.0.2")));
    const ssize_t sent =
        ::sendto(fd, "x", 1, 0, reinterpret_cast<const sockaddr *>(&peer), sizeof peer);
    ::close(fd);
    QCOMPARE(sent, ssize_t(1));
    // The kernel keeps one entry for all of a point-to-point link's peers, at 0.0.0.0.
    const int tunnel =
        int(::if_nametoindex(PrivateNetwork::Networks::tunnelDevice().toLatin1().constData()));
    int entries = 0;
    for (const NeighbourEntry &e : NetlinkNeighbourTable().neighbours()) {
        if (e.ifindex != tunnel)
            continue;
        ++entries;
        QCOMPARE(e.state, NeighbourEntry::State::NoArp);
        QVERIFY2(!e.mac, qPrintable(Ipv4_Text(e.address) + QLatin1Char(' ') + Mac_Text(*e.mac)));
    }
    QVERIFY(entries > 0);
}

// 30 names nobody answers for, 20 rounds (the window's 最新の情報に更新 pressed again and again):
// each round ends at its limit with the names 不明, and the lookups still running are not
// started again, so the threads stay those of the pool.
void TestNetnsPresence::lookupsShareASmallPool()
{
    SilentNameServer server;
    if (!server.error().isEmpty())
        QSKIP(qPrintable(server.error()));
    const AsNobody::Outcome outcome = AsNobody::run([](const AsNobody::AskParent &) {
        QStringList said;
        QList<SlotQuery> queries;
        for (int slot = 0; slot < 30; ++slot)
            queries.append({slot, QStringLiteral("lost-%1").arg(slot), std::nullopt});
        SystemClock clock;
        PresenceBoard board(System_Presence_Services(), clock);
        board.setRoundLimitMs(200);
        const int before = threadCount();
        int most = before;
        for (int round = 0; round < 20; ++round) {
            if (!roundOver(board, queries, 5000))
                said.append(QStringLiteral("round %1 did not end").arg(round));
            most = std::max(most, threadCount());
        }
        said.append(QStringLiteral("threads %1 more").arg(most - before));
        for (const SlotQuery &q : queries) {
            const SlotPresence &s = board.state(q.slot);
            said.append(Verdict_Text(s.report.verdict) + QLatin1Char(' ') +
                        Evidence_Text(s.report.evidence));
        }
        return said;
    });
    if (!outcome.skipped.isEmpty())
        QSKIP(qPrintable(outcome.skipped));
    QVERIFY2(outcome.failure.isEmpty(), qPrintable(outcome.failure));
    const QStringList &said = outcome.result;
    QCOMPARE(said.first(), QStringLiteral("threads %1 more").arg(SystemHostResolver::poolSize()));
    QCOMPARE(said.count(QStringLiteral("不明 名前解決がタイムアウト")), 30);
}

// A name the server never answers asked first, then four names of the hosts file at once (a
// wake-up's names are asked together): the four are answered at once, not after the first
// one's time-out.
void TestNetnsPresence::aSilentNameHoldsUpNoneAskedWithIt()
{
    SilentNameServer server;
    if (!server.error().isEmpty())
        QSKIP(qPrintable(server.error()));
    const AsNobody::Outcome outcome = AsNobody::run([](const AsNobody::AskParent &) {
        QStringList said;
        SystemHostResolver resolver;
        QObject receiver;
        resolver.resolve(QStringLiteral("lost"), &receiver, [&said](const QList<Ipv4> &) {
            said.append(QStringLiteral("lost answered"));
        });
        for (const QString &name : {QStringLiteral("sleeper"), QStringLiteral("never"),
                                    QStringLiteral("other"), QStringLiteral("walled")})
            resolver.resolve(name, &receiver, [&said, name](const QList<Ipv4> &addresses) {
                said.append(name + QLatin1Char(' ') + Ipv4_Text(addresses.value(0)));
            });
        if (!Wait_Until([&said] { return said.size() >= 4; }, 5000))
            said.append(QStringLiteral("not answered within 5 s"));
        said.sort();
        return said;
    });
    if (!outcome.skipped.isEmpty())
        QSKIP(qPrintable(outcome.skipped));
    QVERIFY2(outcome.failure.isEmpty(), qPrintable(outcome.failure));
    using PrivateNetwork::Networks;
    const QStringList expected{
        QStringLiteral("never ") + Networks::farAddress(1),
        QStringLiteral("other ") + Networks::farAddress(2),
        QStringLiteral("sleeper ") + Networks::farAddress(0),
        QStringLiteral("walled ") + Networks::farAddress(3),
    };
    QCOMPARE(outcome.result, expected);
}

QTEST_GUILESS_MAIN(TestNetnsPresence)
#include "tst_netnspresence.moc"
