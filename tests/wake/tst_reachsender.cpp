// The sender with computers of a reach of their own, through a recording endpoint and doubles
// of the resolver, the repeat timer and ssh: where each datagram goes, with which bytes and in
// which order, which computers fail alone, and which boxes the user sees. (The design's
// computers alone: tst_wakesender; on the wire: tst_routedwire, tst_sshwire.)
#include "roster/HostRoster.h"
#include "support/FakePresence.h"
#include "support/FakeSshRunner.h"
#include "support/FakeWakeTimer.h"
#include "support/RecordingEndpoint.h"
#include "support/ScriptedMessageBoxes.h"
#include "wake/CommandNetworks.h"
#include "wake/SshRelay.h"
#include "wake/WakeErrors.h"
#include "wake/WakeSender.h"
#include "wake/WakeTimer.h"

#include <QElapsedTimer>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {
// Gives the slot a MAC that differs from the others in its last byte, so the bytes of a datagram
// tell which computer it was meant for: slot 3 has 0A-1B-2C-3D-4E-03.
QByteArray macOf(int slot)
{
    return QByteArray::fromHex("0a1b2c3d4e") + QByteArray(1, char(slot));
}
// Builds the expected magic packet by itself, without the sender's code: six FF bytes, then the
// MAC sixteen times, 6 + 16 * 6 = 102 bytes. A six-byte password added behind it makes the 108
// bytes seen in some expectations.
QByteArray packetFor(int slot)
{
    return QByteArray(6, char(0xFF)) + macOf(slot).repeated(16);
}

// Makes a slot ready to be woken: MAC, check mark and reach. Without a reach the texts are all
// empty, which stands for the design's broadcast on port 9001, sent once. The positions in a
// braced reach are address, port, repeat, password and via, so an empty QString() holds the place
// of a value left out.
void fillSlot(HostRoster &roster, int slot, const ReachTexts &reach = {})
{
    const QByteArray mac = macOf(slot);
    // toHex() gives two digits for a byte, so the last octet of slot 5 is entered as "05" and not
    // as "5".
    for (int j = 0; j < OctetCount; ++j)
        roster.SetOctet(slot, j, QString::fromLatin1(mac.mid(j, 1).toHex()));
    roster.SetCheck(slot, true);
    roster.SetReach(slot, reach);
}

// Puts a datagram on one line, so that a failed comparison shows where it went. A datagram bound
// to no interface gets "-" as its via.
QString describe(const RecordingEndpoint::Datagram &d)
{
    // The three texts are filled in by one call and the size by a second one, which looks at the
    // result again. An address like ff02::1%kv6 comes through unchanged, because no digit follows
    // its percent sign.
    return QStringLiteral("%1:%2 via %3 %4 bytes")
        .arg(d.host, d.port, d.via.isEmpty() ? u"-"_s : d.via)
        .arg(d.bytes.size());
}

QStringList described(const QList<RecordingEndpoint::Datagram> &sent)
{
    QStringList lines;
    for (const auto &d : sent)
        lines.append(describe(d));
    return lines;
}

// The error a slot's computer failed with alone, 0 for none.
int failureOf(const WakeResult &result, int slot)
{
    // The first entry for the slot decides. A walk that ended as a whole is told in result.error
    // and not here, so 0 alone does not prove that the slot was woken.
    for (const WakeResult::Failure &f : result.failures) {
        if (f.slot == slot)
            return f.error;
    }
    return 0;
}

// The texts expected in the boxes, in the order of the numbers. An empty list would mean that no
// box was shown.
QStringList errorBoxes(std::initializer_list<int> numbers)
{
    QStringList texts;
    for (int n : numbers)
        texts.append(u"エラー"_s + QString::number(n));
    return texts;
}
} // namespace

// Qt Test runs the private slots as tests in the order declared here. One whose name ends in _data
// is no test itself: it fills the table for the test of the same name, which then runs once for
// each row.
class TestReachSender : public QObject
{
    Q_OBJECT
private slots:
    void reachesInSlotOrder();
    void repeatsWaitOnTheTimer();
    void sendRangeWaitsOnTheEventLoop();
    void hostNamesAreLookedUp();
    void oneComputerFailsAlone_data();
    void oneComputerFailsAlone();
    void anInvalidStoredReachIsNotGuessed();
    void theDesignsFailureStillEndsTheWalk();
    void viaSsh();
    void viaSshOutcomes_data();
    void viaSshOutcomes();
    void networksListedOncePerCommand();
};

// Takes one walk through the kinds of destination side by side. Two interfaces make the difference
// visible: a computer without an address goes out twice, once through each, while one with an
// address goes out once, bound to none.
void TestReachSender::reachesInSlotOrder()
{
    HostRoster roster;
    fillSlot(roster, 0);
    fillSlot(roster, 1, {u"10.2.0.15/24"_s, u"9"_s});
    fillSlot(roster, 2, {u"10.2.0.50"_s, u"7"_s, QString(), u"01-23-45-67-89-AB"_s});
    fillSlot(roster, 3, {u"ff02::1%kv6"_s});
    // Without an address the broadcast through both interfaces stays, even though port and
    // password are the slot's own.
    fillSlot(roster, 4, {QString(), u"9"_s, QString(), u"01-02-03-04-05-06"_s});
    fillSlot(roster, 5);
    RecordingEndpoint endpoint;
    endpoint.setInterfaces({u"eth0"_s, u"wlan0"_s});
    ScriptedMessageBoxes boxes;
    FakeWakeTimer timer;
    WakeSender sender(roster, endpoint, boxes, nullptr, {.timer = &timer});

    // The range is wider than the filled slots: 6 to 9 were never checked, and they add neither a
    // datagram nor an error.
    const WakeResult result = sender.Send_Range(0, 9);

    QVERIFY(result.succeeded());
    QCOMPARE(boxes.texts(), QStringList());
    QCOMPARE(described(endpoint.sent()), (QStringList{
                                             u"255.255.255.255:9001 via eth0 102 bytes"_s,
                                             u"255.255.255.255:9001 via wlan0 102 bytes"_s,
                                             u"10.2.0.255:9 via - 102 bytes"_s,
                                             u"10.2.0.50:7 via - 108 bytes"_s,
                                             u"ff02::1%kv6:9001 via - 102 bytes"_s,
                                             u"255.255.255.255:9 via eth0 108 bytes"_s,
                                             u"255.255.255.255:9 via wlan0 108 bytes"_s,
                                             u"255.255.255.255:9001 via eth0 102 bytes"_s,
                                             u"255.255.255.255:9001 via wlan0 102 bytes"_s,
                                         }));
    const QList<RecordingEndpoint::Datagram> &sent = endpoint.sent();
    // The design's computers exactly as ever; the password after the 102 bytes.
    QCOMPARE(sent[0].bytes, packetFor(0));
    // The slots take 2, 1, 1, 1, 2 and 2 datagrams, nine in all. So index 2 is slot 1, index 3 is
    // slot 2, index 5 is the first of slot 4 and index 8 the last of slot 5.
    QCOMPARE(sent[8].bytes, packetFor(5));
    QCOMPARE(sent[2].bytes, packetFor(1));
    QCOMPARE(sent[3].bytes, packetFor(2) + QByteArray::fromHex("0123456789ab"));
    QCOMPARE(sent[5].bytes, packetFor(4) + QByteArray::fromHex("010203040506"));
    // Slots 0, 4 and 5 all need the interfaces, yet they are listed once for the whole walk.
    QCOMPARE(endpoint.listCalls(), 1);
    // An empty repeat means one send, so the timer is not asked for anything.
    QCOMPARE(timer.asked(), QList<int>());
}

// Follows three computers with 3, 2 and 1 sends through a timer the test fires by hand, so that
// each stage between the sends can be looked at without real waiting.
void TestReachSender::repeatsWaitOnTheTimer()
{
    HostRoster roster;
    fillSlot(roster, 0, {QString(), QString(), u"3"_s});
    fillSlot(roster, 1, {u"10.2.0.50"_s, QString(), u"2"_s});
    fillSlot(roster, 2);
    RecordingEndpoint endpoint;
    endpoint.setInterfaces({u"eth0"_s});
    ScriptedMessageBoxes boxes;
    FakeWakeTimer timer;
    WakeSender sender(roster, endpoint, boxes, nullptr, {.timer = &timer});
    // Empty until the callback runs, which lets the test tell "not finished yet" from "finished
    // with an error".
    std::optional<WakeResult> done;

    sender.Start_Range(0, 9, [&done](const WakeResult &r) { done = r; });

    // The first send of each at once; each repeat waits 100 ms on the timer, not in the call.
    QCOMPARE(described(endpoint.sent()), (QStringList{
                                             u"255.255.255.255:9001 via eth0 102 bytes"_s,
                                             u"10.2.0.50:9001 via - 102 bytes"_s,
                                             u"255.255.255.255:9001 via eth0 102 bytes"_s,
                                         }));
    QVERIFY(!done);
    // Two waits for slots 0 and 1; slot 2 is sent once and asks for none. Slot 0 asks for its
    // third send only after its second went, so that wait is not in the list yet.
    QCOMPARE(timer.asked(), (QList<int>{100, 100}));
    // From here on the endpoint holds the repeats alone, which the counts below rely on.
    endpoint.clear();
    QVERIFY(timer.fireNext());
    QVERIFY(timer.fireNext());
    QCOMPARE(described(endpoint.sent()), (QStringList{
                                             u"255.255.255.255:9001 via eth0 102 bytes"_s,
                                             u"10.2.0.50:9001 via - 102 bytes"_s,
                                         }));
    QVERIFY(!done);
    QCOMPARE(timer.asked(), (QList<int>{100, 100, 100})); // slot 0's third
    // One wait is left, slot 0's third send. With the two repeats already recorded since the
    // clearing that makes three datagrams, and the callback must have come by then.
    QCOMPARE(timer.fireAll(), 1);
    QCOMPARE(endpoint.sent().size(), 3);
    QCOMPARE(endpoint.sent().last().bytes, packetFor(0));
    QVERIFY(done);
    QVERIFY(done->succeeded());
    QCOMPARE(boxes.texts(), QStringList());
}

void TestReachSender::sendRangeWaitsOnTheEventLoop()
{
    // The command line's way: Send_Range returns once the last repeat went, 100 ms apart, and
    // the event loop ran meanwhile.
    HostRoster roster;
    fillSlot(roster, 0, {u"10.2.0.50"_s, QString(), u"3"_s});
    RecordingEndpoint endpoint;
    ScriptedMessageBoxes boxes;
    EventLoopWakeTimer timer;
    WakeSender sender(roster, endpoint, boxes, nullptr, {.timer = &timer});
    bool loopRan = false;
    // Fires only if events are processed while Send_Range is still waiting. Nothing else in this
    // test runs an event loop, so a wait that merely blocked the thread would leave loopRan false.
    QTimer::singleShot(0, [&loopRan] { loopRan = true; });
    QElapsedTimer clock;
    clock.start();

    const WakeResult result = sender.Send_Range(0, 0);

    QVERIFY(result.succeeded());
    QCOMPARE(endpoint.sent().size(), 3);
    // Three sends have two gaps between them, 2 * 100 ms. There is no upper limit, since a busy
    // machine may take longer.
    QVERIFY2(clock.elapsed() >= 200, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(loopRan);
}

// Mixes a name that resolves, one that does not and a computer without a name, to show that a
// lookup holds up neither the walk nor the other computers.
void TestReachSender::hostNamesAreLookedUp()
{
    HostRoster roster;
    fillSlot(roster, 0, {u"nas.example"_s, u"9"_s});
    fillSlot(roster, 1, {u"gone.example"_s});
    fillSlot(roster, 2);
    RecordingEndpoint endpoint;
    endpoint.setInterfaces({u"eth0"_s});
    ScriptedMessageBoxes boxes;
    FakeResolver resolver;
    resolver.names.insert(u"nas.example"_s, {0x0A02003Cu, 0x0A02003Du});
    WakeSender sender(roster, endpoint, boxes, nullptr, {.resolver = &resolver});

    const WakeResult result = sender.Send_Range(0, 9);

    QCOMPARE(resolver.asked, (QStringList{u"nas.example"_s, u"gone.example"_s}));
    // Slot 2 went during the walk; the name's address when its answer came (the first one).
    QCOMPARE(described(endpoint.sent()), (QStringList{
                                             u"255.255.255.255:9001 via eth0 102 bytes"_s,
                                             u"10.2.0.60:9 via - 102 bytes"_s,
                                         }));
    // Index 1 is slot 0, although it comes first in the roster: its datagram had to wait for the
    // answer, and slot 2 overtook it.
    QCOMPARE(endpoint.sent()[1].bytes, packetFor(0));
    QCOMPARE(boxes.texts(), errorBoxes({WakeError::NameUnresolved}));
    QCOMPARE(result.failures, (QList<WakeResult::Failure>{{1, WakeError::NameUnresolved}}));
    QCOMPARE(failureOf(result, 0), 0);
    QCOMPARE(failureOf(result, 1), WakeError::NameUnresolved);
}

// A missing route is reported under a number of its own when the computer has an address,
// NoRouteToAddress instead of NoRoute. The other send errors keep the number the endpoint gave.
void TestReachSender::oneComputerFailsAlone_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("sendError"); // what the endpoint answers the reach's send
    QTest::addColumn<int>("shown");

    QTest::newRow("no route to the address")
        << u"10.2.0.50"_s << WakeError::NoRoute << WakeError::NoRouteToAddress;
    QTest::newRow("no route to the subnet's broadcast")
        << u"10.2.0.15/24"_s << WakeError::NoRoute << WakeError::NoRouteToAddress;
    QTest::newRow("refused by a firewall rule")
        << u"10.2.0.50"_s << WakeError::SendRefused << WakeError::SendRefused;
    QTest::newRow("its interface went away")
        << u"ff02::1%kv6"_s << WakeError::NetworkDown << WakeError::NetworkDown;
}

// Puts the failing computer between others, so that the walk has to go on both to a broadcast
// (slot 5) and to a plain address (slot 6).
void TestReachSender::oneComputerFailsAlone()
{
    QFETCH(QString, address);
    QFETCH(int, sendError);
    QFETCH(int, shown);

    HostRoster roster;
    fillSlot(roster, 3);
    fillSlot(roster, 4, {address});
    fillSlot(roster, 5);
    fillSlot(roster, 6, {u"10.2.0.51"_s});
    RecordingEndpoint endpoint;
    endpoint.setInterfaces({u"eth0"_s});
    // Sends are counted from 1. With a single interface slot 3 takes the first, so the second is
    // slot 4's; another interface would move the failure to slot 3.
    endpoint.failSend(2, sendError); // slot 4's
    ScriptedMessageBoxes boxes;
    WakeSender sender(roster, endpoint, boxes, nullptr);

    const WakeResult result = sender.Send_Range(0, 9);

    QCOMPARE(boxes.texts(), errorBoxes({shown}));
    // The failure belongs to its slot, and refused stays empty even in the row where a firewall
    // rule refused the send. The failed datagram is not recorded either, hence three lines for
    // four computers.
    QCOMPARE(result.failures, (QList<WakeResult::Failure>{{4, shown}}));
    QCOMPARE(result.refused, QStringList());
    QCOMPARE(described(endpoint.sent()), (QStringList{
                                             u"255.255.255.255:9001 via eth0 102 bytes"_s,
                                             u"255.255.255.255:9001 via eth0 102 bytes"_s,
                                             u"10.2.0.51:9001 via - 102 bytes"_s,
                                         }));
}

// Slot 1 has an octet above 255 and slot 2 a port above 65535. One wrong value is enough to leave
// the computer out, even though the other value of the same slot is valid.
void TestReachSender::anInvalidStoredReachIsNotGuessed()
{
    HostRoster roster;
    fillSlot(roster, 0);
    fillSlot(roster, 1, {u"10.2.0.300"_s, u"9"_s});
    fillSlot(roster, 2, {u"10.2.0.50"_s, u"70000"_s});
    fillSlot(roster, 3);
    QVERIFY(!roster.Reach(1).ok());
    QCOMPARE(roster.Reach_Texts_Of(1).address, u"10.2.0.300"_s); // kept for the dialog
    RecordingEndpoint endpoint;
    ScriptedMessageBoxes boxes;
    WakeSender sender(roster, endpoint, boxes, nullptr);

    const WakeResult result = sender.Send_Range(0, 9);

    // Neither is sent to the design's broadcast instead; the others are woken.
    QCOMPARE(result.failures, (QList<WakeResult::Failure>{{1, WakeError::ReachInvalid},
                                                          {2, WakeError::ReachInvalid}}));
    // Two computers failed with the same error, but the user sees one box for it.
    QCOMPARE(boxes.texts(), errorBoxes({WakeError::ReachInvalid}));
    // The endpoint was given no interfaces here, so each of the two default computers takes one
    // datagram.
    QCOMPARE(endpoint.sent().size(), 2);
    QCOMPARE(endpoint.sent()[0].bytes, packetFor(0));
    QCOMPARE(endpoint.sent()[1].bytes, packetFor(3));
}

// Sets the two kinds of failure against each other: a broadcast that fails ends the walk and is
// told in result.error, while a name that is not found concerns its own computer.
void TestReachSender::theDesignsFailureStillEndsTheWalk()
{
    // A failed broadcast ends the walk where it stands, as it always did; what began before it
    // is finished (slot 1's lookup), and its box comes first. The names are all asked for at
    // the start, but a computer after the end is not woken when its answer comes.
    HostRoster roster;
    fillSlot(roster, 0);
    fillSlot(roster, 1, {u"gone.example"_s});
    fillSlot(roster, 2);
    fillSlot(roster, 3, {u"10.2.0.50"_s});
    fillSlot(roster, 4, {u"late.example"_s});
    RecordingEndpoint endpoint;
    // Slot 0 takes the first send. Slot 1 is still waiting for its name and sends nothing, so the
    // second send is slot 2's.
    endpoint.failSend(2, WakeError::NoRoute); // slot 2's broadcast
    ScriptedMessageBoxes boxes;
    FakeResolver resolver;
    resolver.names.insert(u"late.example"_s, {0x0A020033u});
    WakeSender sender(roster, endpoint, boxes, nullptr, {.resolver = &resolver});

    // Slot 3 needs no lookup and would have been sent at once, so its absence from the datagrams
    // shows that the walk really stopped at slot 2.
    const WakeResult result = sender.Send_Range(0, 9);

    QCOMPARE(boxes.texts(), errorBoxes({WakeError::NoRoute, WakeError::NameUnresolved}));
    QCOMPARE(result.error, WakeError::NoRoute);
    QCOMPARE(resolver.asked, (QStringList{u"gone.example"_s, u"late.example"_s}));
    QCOMPARE(described(endpoint.sent()),
             QStringList{u"255.255.255.255:9001 via - 102 bytes"_s}); // slot 0 alone

    // A bad MAC is known before anything goes: no name after it is even asked for.
    HostRoster bad;
    fillSlot(bad, 0);
    // Spoils the fourth octet, counted from 0. This is an error of the MAC and not of the reach,
    // so it ends the run with OctetNotHex instead of failing one slot.
    bad.SetOctet(0, 3, u"G"_s);
    fillSlot(bad, 1, {u"late.example"_s});
    FakeResolver unasked;
    WakeSender badSender(bad, endpoint, boxes, nullptr, {.resolver = &unasked});
    QCOMPARE(badSender.Send_Range(0, 9).error, WakeError::OctetNotHex);
    QCOMPARE(unasked.asked, QStringList());
}

// Checks what is handed to ssh for a computer woken through another one. Slot 0 has nothing but
// the via, so defaults must be filled in; slot 1 sets every value; slot 2 is sent from here as a
// contrast.
void TestReachSender::viaSsh()
{
    HostRoster roster;
    fillSlot(roster, 0, {QString(), QString(), QString(), QString(), u"admin@gw"_s});
    fillSlot(roster, 1, {u"10.2.0.15/24"_s, u"9"_s, u"2"_s, u"01-23-45-67-89-AB"_s, u"gw2"_s});
    fillSlot(roster, 2);
    RecordingEndpoint endpoint;
    ScriptedMessageBoxes boxes;
    FakeSshRunner ssh;
    // Answers are kept by host name without the user: admin@gw is found under "gw".
    ssh.answer(u"gw"_s, {u"sent\t\t0A-1B-2C-3D-4E-00\teth0"_s}, SshOutcome{});
    ssh.answer(u"gw2"_s, {}, SshOutcome{});
    QStringList relayed;
    WakeSender sender(roster, endpoint, boxes, nullptr,
                      {.ssh = &ssh, .relay = [&](int slot, const QString &via, const QString &l) {
                           // The slot goes in first, then via and line in one call, so that a
                           // percent sign within via cannot be taken for the place of the line.
                           relayed.append(QStringLiteral("%1 %2 %3").arg(slot).arg(via, l));
                       }});

    const WakeResult result = sender.Send_Range(0, 9);

    QVERIFY(result.succeeded());
    QCOMPARE(relayed, QStringList{u"0 admin@gw sent\t\t0A-1B-2C-3D-4E-00\teth0"_s});
    // Nothing of theirs leaves here: the computers over there send.
    QCOMPARE(endpoint.sent().size(), 1);
    QCOMPARE(endpoint.sent()[0].bytes, packetFor(2));
    // One run for each computer, although slot 1 is to be sent twice: the repeat is passed on as
    // an option and not done by calling ssh again.
    QCOMPARE(ssh.calls().size(), 2);
    const SshCall &first = ssh.calls()[0];
    // BatchMode keeps ssh from asking for a password or passphrase, which nobody could answer
    // here. The user goes in by -l, and "--" ends the options, so the host after it is not read as
    // one.
    QCOMPARE(first.arguments.mid(0, 8),
             (QStringList{u"-o"_s, u"BatchMode=yes"_s, u"-o"_s, u"ConnectTimeout=10"_s, u"-l"_s,
                          u"admin"_s, u"--"_s, u"gw"_s}));
    // The whole remote command is the ninth and last argument, a single text, because ssh hands it
    // to the shell over there.
    QCOMPARE(first.arguments.size(), 9);
    QVERIFY(first.input.isEmpty());
    // The command sits inside single quotes itself, so each quote within it has to appear as '\''.
    // The expected text is written plainly and converted: '--to=' becomes '\''--to='\''. Empty
    // texts arrive as port 9001 and repeat 1.
    QVERIFY2(first.arguments[8].contains(
                 u"exec kiroda '--wake' '--to=' '--port=9001' '--repeat=1' '--password=' '--via=' "
                 u"'0A-1B-2C-3D-4E-00'"_s.replace(u'\'', u"'\\''"_s)),
             qPrintable(first.arguments[8]));
    // The password goes on ssh's standard input, on no command line.
    const SshCall &second = ssh.calls()[1];
    // The line break ends the password for the reader over there, which '--password-stdin' tells
    // to expect it.
    QCOMPARE(second.input, QByteArray("01-23-45-67-89-AB\n"));
    QVERIFY(!second.arguments.join(u' ').contains(u"01-23-45"_s));
    QVERIFY2(second.arguments.last().contains(
                 u"'--to=10.2.0.15/24' '--port=9' '--repeat=2' '--password-stdin' '--via=' "
                 "'0A-1B-2C-3D-4E-01'"_s.replace(u'\'', u"'\\''"_s)),
             qPrintable(second.arguments.last()));
}

// Each row pairs what ssh printed and how it ended with the error expected from it; 0 stands for
// success. The exit code alone does not decide: 255 and 127 each lead to two different errors,
// depending on the lines.
void TestReachSender::viaSshOutcomes_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<int>("error");

    using E = SshOutcome::End;
    QTest::newRow("sent") << QStringList{u"sent\tPC\t0A-1B-2C-3D-4E-00\teth0"_s} << int(E::Exited)
                          << 0 << 0;
    // 255 is the code ssh uses for its own failures. The text tells them apart: no connection or
    // an unknown name is SshUnreachable, a rejected key or host key is SshRefused.
    QTest::newRow("connection refused")
        << QStringList{u"ssh: connect to host gw port 22: Connection refused"_s} << int(E::Exited)
        << 255 << WakeError::SshUnreachable;
    QTest::newRow("name unknown there")
        << QStringList{u"ssh: Could not resolve hostname gw: Name or service not known"_s}
        << int(E::Exited) << 255 << WakeError::SshUnreachable;
    QTest::newRow("key not accepted") << QStringList{u"root@gw: Permission denied (publickey)."_s}
                                      << int(E::Exited) << 255 << WakeError::SshRefused;
    QTest::newRow("host key unknown")
        << QStringList{u"No ED25519 host key is known for gw and you have requested strict "
                       "checking."_s,
                       u"Host key verification failed."_s}
        << int(E::Exited) << 255 << WakeError::SshRefused;
    // 127 is a shell's code for a command it could not find. It counts as a missing kiroda only
    // together with MissingLine; the next row has the same code with other words and is
    // RemoteWakeFailed.
    QTest::newRow("no kiroda there") << QStringList{SshRelay::MissingLine} << int(E::Exited) << 127
                                     << WakeError::RemoteKirodaMissing;
    QTest::newRow("127 of something else")
        << QStringList{u"sh: 1: exec: kiroda: Permission denied"_s} << int(E::Exited) << 127
        << WakeError::RemoteWakeFailed;
    QTest::newRow("kiroda there failed to send")
        << QStringList{u"0A-1B-2C-3D-4E-00: error 6: there is no route"_s} << int(E::Exited) << 1
        << WakeError::RemoteWakeFailed;
    QTest::newRow("an old kiroda there") << QStringList{u"Unknown option 'port'."_s}
                                         << int(E::Exited) << 2 << WakeError::RemoteWakeFailed;
    // The way ssh ended comes before the exit code: this 0 is no success, since ssh never started,
    // and the 9 of the row below is not examined as a remote failure.
    QTest::newRow("no ssh here") << QStringList{} << int(E::NotStarted) << 0
                                 << WakeError::SshUnavailable;
    QTest::newRow("hung and ended")
        << QStringList{} << int(E::TimedOut) << 9 << WakeError::SshUnreachable;
}

// Runs each outcome on slot 0, with slot 1 going through a second host that answers with success,
// so that a failure that spread would be noticed.
void TestReachSender::viaSshOutcomes()
{
    QFETCH(QStringList, lines);
    QFETCH(int, end);
    QFETCH(int, exitCode);
    QFETCH(int, error);

    HostRoster roster;
    fillSlot(roster, 0, {QString(), QString(), QString(), QString(), u"gw"_s});
    fillSlot(roster, 1, {QString(), QString(), QString(), QString(), u"other"_s});
    RecordingEndpoint endpoint;
    ScriptedMessageBoxes boxes;
    FakeSshRunner ssh;
    // The end travels through the table as an int and becomes the enum again here.
    ssh.answer(u"gw"_s, lines, {SshOutcome::End(end), exitCode});
    ssh.answer(u"other"_s, {}, SshOutcome{});
    QStringList relayed;
    WakeSender sender(roster, endpoint, boxes, nullptr,
                      {.ssh = &ssh, .relay = [&](int, const QString &, const QString &l) {
                           relayed.append(l);
                       }});

    const WakeResult result = sender.Send_Range(0, 9);

    QCOMPARE(failureOf(result, 0), error);
    QCOMPARE(failureOf(result, 1), 0); // the other one still went
    QCOMPARE(boxes.texts(), error ? errorBoxes({error}) : QStringList());
    // The lines reach the relay in full, on failure too, so the user can read ssh's own words. The
    // other host prints nothing and adds none.
    QCOMPARE(relayed, lines);
}

// Shares one CommandNetworks among ten senders that each live for a single run. It is declared
// outside the loop, since it has to outlast them to carry the list from one run to the next.
void TestReachSender::networksListedOncePerCommand()
{
    // The command line wakes its targets one run each; one list serves the whole command.
    RecordingEndpoint endpoint;
    endpoint.setInterfaces({u"eth0"_s, u"wlan0"_s});
    ScriptedMessageBoxes boxes;
    CommandNetworks networks;
    for (int slot = 0; slot < 10; ++slot) {
        HostRoster one;
        fillSlot(one, slot);
        WakeSender sender(one, endpoint, boxes, nullptr, {.networks = &networks});
        // Each roster has one checked slot, so the full range finds exactly that one.
        QVERIFY(sender.Send_Range(0, 9).succeeded());
    }
    QCOMPARE(endpoint.listCalls(), 1);
    // Ten computers through two interfaces: 10 * 2 = 20.
    QCOMPARE(endpoint.sent().size(), 20);
    // A failed listing is not kept: the next run asks again.
    RecordingEndpoint failing;
    failing.failList(WakeError::InterfacesUnreadable);
    // A fresh object is needed, because the one above already holds a list and would not ask the
    // failing endpoint.
    CommandNetworks again;
    HostRoster one;
    fillSlot(one, 0);
    for (int run = 0; run < 2; ++run) {
        WakeSender sender(one, failing, boxes, nullptr, {.networks = &again});
        // Without the interfaces no broadcast can begin, so this is an error of the whole run in
        // result.error and not a failure of the slot.
        QCOMPARE(sender.Send_Range(0, 0).error, WakeError::InterfacesUnreadable);
    }
    QCOMPARE(failing.listCalls(), 2);
}

// Creates a QCoreApplication without any GUI. That is enough for the boxes, which are scripted,
// and it gives the test with the real timer the event loop it needs.
QTEST_GUILESS_MAIN(TestReachSender)
#include "tst_reachsender.moc"
