// The wake-up command of a slot range through a recording endpoint: which slots get a datagram,
// in which order, with which bytes, and which box the user sees.
#include "roster/HostRoster.h"
#include "support/RecordingEndpoint.h"
#include "support/ScriptedMessageBoxes.h"
#include "wake/WakeErrors.h"
#include "wake/WakeSender.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {
// Octet texts of one slot that differ from the standard address of that slot.
struct SlotOctets
{
    // Slots count from 0 over all groups: group 1 is 0 to 9, group 2 is 10 to 19, group 3 is 20 to
    // 29.
    int slot = 0;
    // May hold fewer than six texts; fillSlot leaves the remaining octets empty.
    QStringList octets;
    QByteArray mac; // what it must be sent as; empty where it must not be sent
};

// Every slot that the table fills without naming octets gets an address of its own:
// 0A 1B 2C 3D 4E and the slot number, so that a datagram tells which slot it is for.
QStringList standardOctets(int slot)
{
    // The slot number becomes two upper-case hex digits with a leading zero: slot 3 gives 03, slot
    // 29 gives 1D.
    return {u"0A"_s, u"1B"_s, u"2C"_s,
            u"3D"_s, u"4E"_s, QStringLiteral("%1").arg(slot, 2, 16, QLatin1Char('0')).toUpper()};
}
// The bytes that the texts of standardOctets must convert to; the two have to change together, or
// datagrams no longer match their slot.
QByteArray standardMac(int slot)
{
    return QByteArray::fromHex("0a1b2c3d4e") + QByteArray(1, char(slot));
}
QByteArray packetFor(const QByteArray &mac)
{
    // Builds the expected bytes without the program's own packet class, so a fault there cannot
    // hide itself: 6 + 16 * 6 = 102 bytes.
    return QByteArray(6, char(0xFF)) + mac.repeated(16);
}

// Writes all six octets, so texts from an earlier call for the slot do not survive. It leaves the
// tick alone; callers set that separately.
void fillSlot(HostRoster &roster, int slot, const QStringList &octets)
{
    // value(j) returns an empty string past the end of the list, so a list with only 00 fills the
    // first octet and empties the other five.
    for (int j = 0; j < OctetCount; ++j)
        roster.SetOctet(slot, j, octets.value(j));
}

// What one message box must show. An empty text stands for no box at all, and the tests turn it
// into an empty list before comparing.
struct Expected
{
    QString text;
    QString title;
    BoxIcon icon = BoxIcon::None;
};
const Expected NoBox;
// The text is compared character by character, including the half-width katakana and the
// full-width blank at its end.
const Expected Warning{u"「MACｱﾄﾞﾚｽ」 を設定して下さい。　"_s, u"設定確認"_s, BoxIcon::Exclamation};
// The error number follows the word directly, in decimal and with no blank between them.
Expected error(int number)
{
    return {u"エラー"_s + QString::number(number), u"ｴﾗｰ確認"_s, BoxIcon::Stop};
}

// Both ends belong to the list, as in the ranges given to Send_Range; a last below first gives an
// empty list.
QList<int> range(int first, int last)
{
    QList<int> numbers;
    for (int i = first; i <= last; ++i)
        numbers.append(i);
    return numbers;
}
} // namespace

// Qt Test keeps table columns by metatype, and the macro has to stand at global scope, so it comes
// after the unnamed namespace has closed.
Q_DECLARE_METATYPE(SlotOctets)
Q_DECLARE_METATYPE(Expected)

class TestWakeSender : public QObject
{
    Q_OBJECT
private slots:
    void sendRange_data();
    void sendRange();
    void sendRangeOverNetworks_data();
    void sendRangeOverNetworks();
    void refusingNetworkIsLeftOut_data();
    void refusingNetworkIsLeftOut();
    void addressCheck_data();
    void addressCheck();
    void nestedRunWhileBoxIsOpen_data();
    void nestedRunWhileBoxIsOpen();

private:
    // The slot each datagram was built for (by its bytes), -1 for a datagram of no known slot.
    static QList<int> slotsOf(const RecordingEndpoint &endpoint, const QMap<int, QByteArray> &macs);
    static void compareBoxes(const ScriptedMessageBoxes &boxes, const QList<Expected> &expected);
};

// Each row sets up a roster and an endpoint and names the slots sent and the box shown. Values are
// streamed in the order of the columns; the four numbers after the special slots are the failing
// send, its error, the host error and the port error.
void TestWakeSender::sendRange_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QList<int>>("ticked");
    QTest::addColumn<QList<int>>("complete");       // standard address of the slot
    QTest::addColumn<QList<SlotOctets>>("special"); // octet texts of their own
    QTest::addColumn<int>("failSendAt");            // 0: the endpoint never fails a send
    QTest::addColumn<int>("failSendError");
    QTest::addColumn<int>("failHostError");
    QTest::addColumn<int>("failPortError");
    QTest::addColumn<QList<int>>("sentSlots");
    QTest::addColumn<Expected>("box");

    const QList<int> all = range(0, 29);
    const QList<SlotOctets> none;
    // Five octets are typed and the fourth is missing, so the slot counts as incomplete in the
    // check and fails the conversion if it is reached.
    const QStringList empty4th{u"00"_s, u"11"_s, u"22"_s, QString(), u"44"_s, u"55"_s};

    QTest::newRow("group 1, slot 3 with 00..55: one exact datagram")
        << 0 << 9 << QList<int>{3} << QList<int>{}
        << QList<SlotOctets>{{3,
                              {u"00"_s, u"11"_s, u"22"_s, u"33"_s, u"44"_s, u"55"_s},
                              QByteArray::fromHex("001122334455")}}
        << 0 << 0 << 0 << 0 << QList<int>{3} << NoBox;
    QTest::newRow("all 30 ticked and complete: 30 datagrams, slot 0 first")
        << 0 << 29 << all << all << none << 0 << 0 << 0 << 0 << all << NoBox;
    QTest::newRow("all 30 ticked and complete, group 2: slots 10 to 19")
        << 10 << 19 << all << all << none << 0 << 0 << 0 << 0 << range(10, 19) << NoBox;
    QTest::newRow("all 30 ticked and complete, group 3: slots 20 to 29")
        << 20 << 29 << all << all << none << 0 << 0 << 0 << 0 << range(20, 29) << NoBox;
    QTest::newRow("single-slot range")
        << 7 << 7 << all << all << none << 0 << 0 << 0 << 0 << QList<int>{7} << NoBox;
    // Slots 1, 4 and 9 have some texts and the other seven none, so no slot has all six and the
    // run stops at the check, before any octet is converted.
    QTest::newRow("ticked but no address complete: warning, nothing sent")
        << 0 << 9 << range(0, 9) << QList<int>{}
        << QList<SlotOctets>{{1, empty4th, {}}, {4, {u"00"_s}, {}}, {9, empty4th, {}}} << 0 << 0
        << 0 << 0 << QList<int>{} << Warning;
    QTest::newRow("nothing typed at all: warning")
        << 0 << 29 << all << QList<int>{} << none << 0 << 0 << 0 << 0 << QList<int>{} << Warning;
    // The address check ignores ticks, so the complete slots satisfy it and no warning comes; with
    // no ticked slot there is nothing to send either.
    QTest::newRow("complete but none ticked: nothing sent, no box")
        << 0 << 29 << QList<int>{} << all << none << 0 << 0 << 0 << 0 << QList<int>{} << NoBox;
    // Slots 2 and 7 satisfy the check. The run then goes upwards, sends slot 2, fails at slot 5
    // and ends, so slot 7 gets nothing although it is complete.
    QTest::newRow("slot 5 empty fourth octet: slot 2 sent, error, slot 7 not")
        << 0 << 9 << QList<int>{2, 5, 7} << QList<int>{2, 7} << QList<SlotOctets>{{5, empty4th, {}}}
        << 0 << 0 << 0 << 0 << QList<int>{2} << error(WakeError::OctetNotHex);
    // The check looks at slots 20 to 29 only; complete addresses in other groups do not help.
    QTest::newRow("group 3 empty while slots 0 to 19 complete: warning")
        << 20 << 29 << all << range(0, 19) << none << 0 << 0 << 0 << 0 << QList<int>{} << Warning;
    QTest::newRow("complete slot just outside the range does not count")
        << 0 << 9 << range(0, 9) << QList<int>{10} << none << 0 << 0 << 0 << 0 << QList<int>{}
        << Warning;
    QTest::newRow("complete last slot of the range counts")
        << 0 << 9 << QList<int>{9} << QList<int>{9} << none << 0 << 0 << 0 << 0 << QList<int>{9}
        << NoBox;
    QTest::newRow("ticked slots outside the range get nothing")
        << 10 << 19 << QList<int>{9, 11, 20} << QList<int>{9, 11, 20} << none << 0 << 0 << 0 << 0
        << QList<int>{11} << NoBox;
    QTest::newRow("fourth octet G: error when that slot is reached")
        << 0 << 9 << QList<int>{1, 4, 6} << QList<int>{1, 6}
        << QList<SlotOctets>{{4, {u"00"_s, u"11"_s, u"22"_s, u"G"_s, u"44"_s, u"55"_s}, {}}} << 0
        << 0 << 0 << 0 << QList<int>{1} << error(WakeError::OctetNotHex);
    // The check asks only whether a text is empty, so a blank counts as typed. The failure
    // therefore comes from the conversion, with the error box instead of the warning.
    QTest::newRow("one blank octet passes the check, fails the conversion")
        << 0 << 9 << QList<int>{4} << QList<int>{}
        << QList<SlotOctets>{{4, {u"00"_s, u"11"_s, u"22"_s, u" "_s, u"44"_s, u"55"_s}, {}}} << 0
        << 0 << 0 << 0 << QList<int>{} << error(WakeError::OctetNotHex);
    // One complete slot in the range is enough for the check, ticked or not: slot 12 lets the run
    // begin, and the ticked slot 15 then fails.
    QTest::newRow("complete unticked slot lets an incomplete ticked one fail")
        << 10 << 19 << QList<int>{15} << QList<int>{12} << QList<SlotOctets>{{15, empty4th, {}}}
        << 0 << 0 << 0 << 0 << QList<int>{} << error(WakeError::OctetNotHex);
    QTest::newRow("lower-case and single-digit octets")
        << 0 << 9 << QList<int>{8} << QList<int>{}
        << QList<SlotOctets>{{8,
                              {u"a"_s, u"fe"_s, u"7"_s, u"0A"_s, u"Ff"_s, u"0"_s},
                              QByteArray::fromHex("0afe070aff00")}}
        << 0 << 0 << 0 << 0 << QList<int>{8} << NoBox;
    // Sends count from 1, so the third belongs to slot 2; slots 0 and 1 are already out, and the
    // failed send is not among the recorded ones.
    QTest::newRow("endpoint refuses the third send: two sent, its number shown")
        << 0 << 9 << range(0, 9) << range(0, 9) << none << 3 << WakeError::NoRoute << 0 << 0
        << QList<int>{0, 1} << error(WakeError::NoRoute);
    QTest::newRow("endpoint refuses the first send: nothing sent")
        << 20 << 29 << QList<int>{25, 27} << QList<int>{25, 27} << none << 1
        << WakeError::NetworkDown << 0 << 0 << QList<int>{} << error(WakeError::NetworkDown);
    // Failures in setting the host or the port come before the first datagram, so even complete
    // and ticked slots get nothing.
    QTest::newRow("remote host cannot be set: nothing sent")
        << 0 << 9 << QList<int>{0, 1} << QList<int>{0, 1} << none << 0 << 0
        << WakeError::BadRemoteHost << 0 << QList<int>{} << error(WakeError::BadRemoteHost);
    QTest::newRow("remote port cannot be set: nothing sent")
        << 0 << 9 << QList<int>{0, 1} << QList<int>{0, 1} << none << 0 << 0 << 0
        << WakeError::BadRemotePort << QList<int>{} << error(WakeError::BadRemotePort);
}

// Builds the roster from the row, runs the command once and compares the datagrams first, then the
// box. The map macs holds the address each slot may be sent with; slotsOf uses it to turn the
// recorded bytes back into slot numbers.
void TestWakeSender::sendRange()
{
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QList<int>, ticked);
    QFETCH(QList<int>, complete);
    QFETCH(QList<SlotOctets>, special);
    QFETCH(int, failSendAt);
    QFETCH(int, failSendError);
    QFETCH(int, failHostError);
    QFETCH(int, failPortError);
    QFETCH(QList<int>, sentSlots);
    QFETCH(Expected, box);

    HostRoster roster;
    QMap<int, QByteArray> macs;
    for (int slot : complete) {
        fillSlot(roster, slot, standardOctets(slot));
        macs[slot] = standardMac(slot);
    }
    // Special texts come after the standard ones and replace them, so a slot named in both columns
    // would end up with its own texts.
    for (const SlotOctets &s : special) {
        fillSlot(roster, s.slot, s.octets);
        // A slot that must not be sent stays out of the map; a datagram wrongly built for it then
        // shows as -1 instead of passing as a known slot.
        macs.remove(s.slot);
        if (!s.mac.isEmpty())
            macs[s.slot] = s.mac;
    }
    for (int slot : ticked)
        roster.SetCheck(slot, true);

    RecordingEndpoint endpoint;
    // Send numbers begin at 1, which leaves 0 free to mean that no send fails.
    if (failSendAt > 0)
        endpoint.failSend(failSendAt, failSendError);
    endpoint.failHost(failHostError);
    endpoint.failPort(failPortError);
    ScriptedMessageBoxes boxes;
    QObject owner;
    // The sender gets the address of a real object as owner, so the comparison at the end can tell
    // that the box was opened for that very object.
    WakeSender sender(roster, endpoint, boxes, &owner);

    sender.Send_Range(qint16(first), qint16(last));

    QCOMPARE(slotsOf(endpoint, macs), sentSlots);
    for (const RecordingEndpoint::Datagram &d : endpoint.sent()) {
        QCOMPARE(d.host, u"255.255.255.255"_s);
        QCOMPARE(d.port, u"9001"_s);
        QCOMPARE(d.bytes.size(), 102);
        QCOMPARE(d.via, QString()); // no broadcast network listed: the routing table's way
    }
    compareBoxes(boxes, box.text.isEmpty() ? QList<Expected>{} : QList<Expected>{box});
    if (!boxes.shown().isEmpty())
        QCOMPARE(boxes.shown().first().owner, &owner);
}

// With several networks listed: every slot's datagram out of each, in the listed order, the
// networks listed once per run; failures end the run where they happen.
void TestWakeSender::sendRangeOverNetworks_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QStringList>("networks");
    QTest::addColumn<QList<int>>("ticked");   // complete, standard addresses
    // These slots are ticked as well, but stay out of macs because no datagram may be built for
    // them.
    QTest::addColumn<QList<int>>("badOctet"); // ticked, fourth octet G
    QTest::addColumn<int>("failListError");   // 0: the listing works
    QTest::addColumn<int>("failSendAt");      // 0: no send fails
    QTest::addColumn<QStringList>("sent");    // "slot via" of every datagram, in order
    QTest::addColumn<int>("lists");           // ListInterfaces calls
    QTest::addColumn<Expected>("box");

    const QStringList two{u"eth0"_s, u"wlan0"_s};
    // The slot is the outer order and the network the inner one: 0 eth0, 0 wlan0, 1 eth0 and so
    // on, 60 entries for 30 slots.
    QStringList allOverTwo;
    for (int i = 0; i < SlotCount; ++i)
        allOverTwo << QStringLiteral("%1 eth0").arg(i) << QStringLiteral("%1 wlan0").arg(i);

    QTest::newRow("two networks: each slot out of both, slot by slot")
        << 0 << 9 << two << QList<int>{2, 5} << QList<int>{} << 0 << 0
        << QStringList{u"2 eth0"_s, u"2 wlan0"_s, u"5 eth0"_s, u"5 wlan0"_s} << 1 << NoBox;
    QTest::newRow("30 slots over two networks: 60 datagrams, one listing")
        << 0 << 29 << two << range(0, 29) << QList<int>{} << 0 << 0 << allOverTwo << 1 << NoBox;
    QTest::newRow("three networks in the listed order")
        << 10 << 19 << QStringList{u"enp3s0"_s, u"virbr0"_s, u"wlp2s0"_s} << QList<int>{12}
        << QList<int>{} << 0 << 0 << QStringList{u"12 enp3s0"_s, u"12 virbr0"_s, u"12 wlp2s0"_s}
        << 1 << NoBox;
    // With no network listed the via text is empty, so the expected entries end in the blank that
    // separates slot and network.
    QTest::newRow("no network listed: once per slot by the routing table")
        << 0 << 9 << QStringList{} << QList<int>{2, 5} << QList<int>{} << 0 << 0
        << QStringList{u"2 "_s, u"5 "_s} << 1 << NoBox;
    // Sends count across networks: slot 2 takes calls 1 and 2, slot 5 goes out of eth0 as call 3
    // and fails on wlan0 as call 4. This error ends the whole run, so slot 7 is not reached.
    QTest::newRow("send refused on the second network of the second slot")
        << 0 << 9 << two << QList<int>{2, 5, 7} << QList<int>{} << 0 << 4
        << QStringList{u"2 eth0"_s, u"2 wlan0"_s, u"5 eth0"_s} << 1 << error(WakeError::NoRoute);
    QTest::newRow("send refused on the first network of the first slot: nothing sent")
        << 0 << 9 << two << QList<int>{2, 5} << QList<int>{} << 0 << 1 << QStringList{} << 1
        << error(WakeError::NoRoute);
    // Slot 5 fails its conversion before either network gets its datagram, so no slot goes out of
    // only some of the networks for a bad octet.
    QTest::newRow("bad octet in the second slot: the first went out of both")
        << 0 << 9 << two << QList<int>{2, 7} << QList<int>{5} << 0 << 0
        << QStringList{u"2 eth0"_s, u"2 wlan0"_s} << 1 << error(WakeError::OctetNotHex);
    // The networks are listed only when the first datagram is due. Slot 2 fails its conversion
    // before that, hence 0 listings.
    QTest::newRow("bad octet in the first slot: fails before the listing")
        << 0 << 9 << two << QList<int>{5} << QList<int>{2} << 0 << 0 << QStringList{} << 0
        << error(WakeError::OctetNotHex);
    // A failed listing still counts as a call and is not repeated for slot 5.
    QTest::newRow("listing fails: its number, nothing sent")
        << 0 << 9 << two << QList<int>{2, 5} << QList<int>{} << WakeError::InterfacesUnreadable << 0
        << QStringList{} << 1 << error(WakeError::InterfacesUnreadable);
    // Slot 0 has a complete address from the test itself, so the check passes without a warning;
    // with no datagram due, the networks are not listed.
    QTest::newRow("nothing ticked: no listing, nothing sent")
        << 0 << 9 << two << QList<int>{} << QList<int>{} << 0 << 0 << QStringList{} << 0 << NoBox;
}

void TestWakeSender::sendRangeOverNetworks()
{
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QStringList, networks);
    QFETCH(QList<int>, ticked);
    QFETCH(QList<int>, badOctet);
    QFETCH(int, failListError);
    QFETCH(int, failSendAt);
    QFETCH(QStringList, sent);
    QFETCH(int, lists);
    QFETCH(Expected, box);

    HostRoster roster;
    QMap<int, QByteArray> macs;
    fillSlot(roster, 0, standardOctets(0)); // one complete address, so the check passes
    // Only ticked slots enter the map, so a datagram for slot 0 while it is merely complete would
    // show as -1.
    for (int slot : ticked) {
        fillSlot(roster, slot, standardOctets(slot));
        macs[slot] = standardMac(slot);
        roster.SetCheck(slot, true);
    }
    for (int slot : badOctet) {
        fillSlot(roster, slot, {u"00"_s, u"11"_s, u"22"_s, u"G"_s, u"44"_s, u"55"_s});
        roster.SetCheck(slot, true);
    }

    RecordingEndpoint endpoint;
    endpoint.setInterfaces(networks);
    endpoint.failList(failListError);
    if (failSendAt > 0)
        endpoint.failSend(failSendAt, WakeError::NoRoute);
    ScriptedMessageBoxes boxes;
    WakeSender sender(roster, endpoint, boxes, nullptr);

    sender.Send_Range(qint16(first), qint16(last));

    const QList<int> slotNumbers = slotsOf(endpoint, macs);
    QStringList seen;
    // slotsOf returns one number per datagram in sending order, so the same index finds the
    // network that datagram went out of.
    for (int d = 0; d < slotNumbers.size(); ++d)
        seen.append(QStringLiteral("%1 %2").arg(slotNumbers[d]).arg(endpoint.sent()[d].via));
    QCOMPARE(seen, sent);
    QCOMPARE(endpoint.listCalls(), lists);
    compareBoxes(boxes, box.text.isEmpty() ? QList<Expected>{} : QList<Expected>{box});
}

// A network that refuses (a firewall rule on it) is left out and the others go on; its box comes
// once, after the last slot. When no network is left the run ends at once, as with one network.
void TestWakeSender::refusingNetworkIsLeftOut_data()
{
    QTest::addColumn<QStringList>("networks");
    QTest::addColumn<QStringList>("refusing");
    QTest::addColumn<int>("fromCall");        // the first SendData call each of them refuses
    QTest::addColumn<QList<int>>("counts");   // datagrams out of each network, all 30 ticked
    QTest::addColumn<int>("sentAtBox");       // datagrams out when the one box is shown
    QTest::addColumn<QStringList>("refused"); // in the result

    const QStringList three{u"eth0"_s, u"virbr0"_s, u"wlan0"_s};
    // The 60 datagrams out when the box appears equal 30 + 0 + 30, so the box came after the last
    // send and did not interrupt the run.
    QTest::newRow("one of three refuses from the start: the others get all 30")
        << three << QStringList{u"virbr0"_s} << 1 << QList<int>{30, 0, 30} << 60
        << QStringList{u"virbr0"_s};
    // Slots 0 to 2 use calls 1 to 9 over three networks. Slot 3 goes out of eth0 as call 10, and
    // virbr0 refuses the next call, which leaves it with 3 datagrams and the total at 63.
    QTest::newRow("one of three refuses from the fourth slot on (a rule added meanwhile)")
        << three << QStringList{u"virbr0"_s} << 10 << QList<int>{30, 3, 30} << 63
        << QStringList{u"virbr0"_s};
    QTest::newRow("the first of three refuses")
        << three << QStringList{u"eth0"_s} << 1 << QList<int>{0, 30, 30} << 60
        << QStringList{u"eth0"_s};
    // The refused networks are expected in the order of the listing.
    QTest::newRow("two of three refuse: the third gets all 30")
        << three << QStringList{u"eth0"_s, u"wlan0"_s} << 1 << QList<int>{0, 30, 0} << 30
        << QStringList{u"eth0"_s, u"wlan0"_s};
    QTest::newRow("every network refuses: the box at the first slot, nothing sent")
        << three << three << 1 << QList<int>{0, 0, 0} << 0 << three;
    // Calls 1 to 3 carry slot 0 out of all three networks. From call 4 on each one refuses slot 1,
    // no network remains, and the box appears with 3 datagrams out.
    QTest::newRow("every network refuses from the second slot: the first went everywhere")
        << three << three << 4 << QList<int>{1, 1, 1} << 3 << three;
    QTest::newRow("the only network refuses: as ever")
        << QStringList{u"eth0"_s} << QStringList{u"eth0"_s} << 1 << QList<int>{0} << 0
        << QStringList{u"eth0"_s};
}

// Ticks all slots with complete addresses, so any gap in the counts comes from the refusing
// networks alone. The same run is judged by the datagrams per network, the moment of the box and
// the returned result.
void TestWakeSender::refusingNetworkIsLeftOut()
{
    QFETCH(QStringList, networks);
    QFETCH(QStringList, refusing);
    QFETCH(int, fromCall);
    QFETCH(QList<int>, counts);
    QFETCH(int, sentAtBox);
    QFETCH(QStringList, refused);

    HostRoster roster;
    QMap<int, QByteArray> macs;
    for (int slot = 0; slot < SlotCount; ++slot) {
        fillSlot(roster, slot, standardOctets(slot));
        macs[slot] = standardMac(slot);
        roster.SetCheck(slot, true);
    }
    RecordingEndpoint endpoint;
    endpoint.setInterfaces(networks);
    for (const QString &name : refusing)
        endpoint.refuseVia(name, fromCall);
    ScriptedMessageBoxes boxes;
    QList<qsizetype> sentWhenShown;
    // Runs while the box is open and notes how many datagrams are out by then; anything sent after
    // the box would be missing from this number.
    boxes.setWhileOpen([&](const BoxRequest &) { sentWhenShown.append(endpoint.sent().size()); });

    const WakeResult result = WakeSender(roster, endpoint, boxes, nullptr).Send_Range(0, 29);

    // One counter per network, in the row's order of networks, so that it can be compared with
    // counts directly.
    QList<int> seen(networks.size(), 0);
    QMap<QString, QList<int>> slotsVia;
    const QList<int> slotNumbers = slotsOf(endpoint, macs);
    for (int d = 0; d < slotNumbers.size(); ++d) {
        const QString &via = endpoint.sent()[d].via;
        ++seen[networks.indexOf(via)];
        slotsVia[via].append(slotNumbers[d]);
    }
    QCOMPARE(seen, counts);
    // A network with 3 datagrams must have slots 0, 1, 2, and one with 30 must have 0 to 29: none
    // skipped, repeated or out of order. A network that got nothing has no entry here and is
    // covered by counts.
    for (const QList<int> &got : std::as_const(slotsVia)) // each network's from slot 0 on
        QCOMPARE(got, range(0, int(got.size()) - 1));
    compareBoxes(boxes, {error(WakeError::SendRefused)});
    // The list has one entry per opened box, so this also proves that the box came only once.
    QCOMPARE(sentWhenShown, QList<qsizetype>{sentAtBox});
    QCOMPARE(result.box, WakeResult::Box::Error);
    QCOMPARE(result.error, WakeError::SendRefused);
    // The result names the networks left out, which the box text does not.
    QCOMPARE(result.refused, refused);
}

// The check answers 1 when some slot in the range has six non-empty texts and 0 otherwise; whether
// they are valid hex does not matter to it.
void TestWakeSender::addressCheck_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QList<SlotOctets>>("typed");
    QTest::addColumn<int>("found");

    // Only the 1 would convert to an octet; the others show that the check does not look at the
    // content.
    const QStringList full{u"G"_s, u" "_s, u"zz"_s, u"1"_s, u"+"_s, u"ｱ"_s};
    QTest::newRow("nothing typed") << 0 << 29 << QList<SlotOctets>{} << 0;
    QTest::newRow("any six non-empty texts, valid or not")
        << 0 << 9 << QList<SlotOctets>{{6, full, {}}} << 1;
    // Slot 0 lacks its last octet and slot 29 its first. Taken together they would cover all six,
    // so a check that pooled the octets of different slots would wrongly answer 1.
    QTest::newRow("five of six in every slot")
        << 0 << 29
        << QList<SlotOctets>{{0, {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, QString()}, {}},
                             {29, {QString(), u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s}, {}}}
        << 0;
    // This row and the next three pin down both ends of the range: slots 10 and 19 count, slots 9
    // and 20 do not.
    QTest::newRow("first slot of the range") << 10 << 19 << QList<SlotOctets>{{10, full, {}}} << 1;
    QTest::newRow("last slot of the range") << 10 << 19 << QList<SlotOctets>{{19, full, {}}} << 1;
    QTest::newRow("slot before the range") << 10 << 19 << QList<SlotOctets>{{9, full, {}}} << 0;
    QTest::newRow("slot after the range") << 10 << 19 << QList<SlotOctets>{{20, full, {}}} << 0;
}

void TestWakeSender::addressCheck()
{
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QList<SlotOctets>, typed);
    QFETCH(int, found);

    HostRoster roster; // nothing ticked: the check does not look at ticks
    for (const SlotOctets &s : typed)
        fillSlot(roster, s.slot, s.octets);
    RecordingEndpoint endpoint;
    ScriptedMessageBoxes boxes;
    WakeSender sender(roster, endpoint, boxes, nullptr);

    // 7 is neither of the two answers, so a check that left the variable untouched would fail in
    // every row.
    quint8 result = 7; // set to 0 first, whatever it was
    sender.MAC_Address_Check(qint16(first), qint16(last), result);
    QCOMPARE(int(result), found);
    // The check itself neither sends nor opens a box; the warning appears only when Send_Range
    // runs.
    QCOMPARE(endpoint.sendCalls(), 0);
    QVERIFY(boxes.shown().isEmpty());
}

// While a box of one run is open, the scheduled power-on can start another run.
void TestWakeSender::nestedRunWhileBoxIsOpen_data()
{
    QTest::addColumn<int>("outerFirst");
    QTest::addColumn<int>("outerLast");
    QTest::addColumn<int>("nestedFirst");
    QTest::addColumn<int>("nestedLast");
    QTest::addColumn<QList<int>>("sentSlots");
    QTest::addColumn<QList<Expected>>("boxes");
    QTest::addColumn<int>("lists"); // ListInterfaces calls of both runs together

    // Group 1: slot 2 fine, slot 5 has an empty octet, slot 7 fine. Group 2: slots 10, 11, 13
    // fine. Group 3: nothing typed.
    QTest::newRow("group 2 runs during group 1's error box")
        << 0 << 9 << 10 << 19 << QList<int>{2, 10, 11, 13}
        << QList<Expected>{error(WakeError::OctetNotHex)} << 2;
    // Group 3 stops at the warning and lists nothing. The nested run sends slot 2, which takes the
    // one listing, and then fails at slot 5, so its error box comes second.
    QTest::newRow("group 1 runs during group 3's warning")
        << 20 << 29 << 0 << 9 << QList<int>{2}
        << QList<Expected>{Warning, error(WakeError::OctetNotHex)} << 1;
    // Both runs start from the first slot of the group: each sends slot 2 and fails at slot 5,
    // which gives two datagrams, two boxes and two listings.
    QTest::newRow("group 1 again during its own error box")
        << 0 << 9 << 0 << 9 << QList<int>{2, 2}
        << QList<Expected>{error(WakeError::OctetNotHex), error(WakeError::OctetNotHex)} << 2;
}

// Starts a second run on the same sender from inside the box of the first. Whatever a run
// remembers, such as its listed networks, has to belong to that run, or the two would disturb each
// other.
void TestWakeSender::nestedRunWhileBoxIsOpen()
{
    QFETCH(int, outerFirst);
    QFETCH(int, outerLast);
    QFETCH(int, nestedFirst);
    QFETCH(int, nestedLast);
    QFETCH(QList<int>, sentSlots);
    QFETCH(QList<Expected>, boxes);
    QFETCH(int, lists);

    HostRoster roster;
    QMap<int, QByteArray> macs;
    // Slot 7 is complete and ticked but stands in none of the expected lists: a run over group 1
    // always ends at slot 5 before it.
    for (int slot : {2, 7, 10, 11, 13}) {
        fillSlot(roster, slot, standardOctets(slot));
        macs[slot] = standardMac(slot);
        roster.SetCheck(slot, true);
    }
    fillSlot(roster, 5, {u"00"_s, u"11"_s, u"22"_s, QString(), u"44"_s, u"55"_s});
    roster.SetCheck(5, true);

    RecordingEndpoint endpoint;
    ScriptedMessageBoxes shown;
    WakeSender sender(roster, endpoint, shown, nullptr);
    // The hook needs the sender, and the sender needs the boxes, so the hook can be set only after
    // both exist. The expected boxes rest on it starting one nested run: started again from the
    // nested box, the last row would never come to an end.
    shown.setWhileOpen(
        [&](const BoxRequest &) { sender.Send_Range(qint16(nestedFirst), qint16(nestedLast)); });

    sender.Send_Range(qint16(outerFirst), qint16(outerLast));

    // The datagrams of both runs are recorded in one list, in the order they went out.
    QCOMPARE(slotsOf(endpoint, macs), sentSlots);
    compareBoxes(shown, boxes);
    // Each run lists the networks for itself, once, when its first datagram is due.
    QCOMPARE(endpoint.listCalls(), lists);
}

// Compares each datagram as a whole with the packet of every known address, so a single wrong byte
// gives -1. The addresses in macs must differ from each other; of two equal ones the higher slot
// would be reported.
QList<int> TestWakeSender::slotsOf(const RecordingEndpoint &endpoint,
                                   const QMap<int, QByteArray> &macs)
{
    QList<int> numbers;
    for (const RecordingEndpoint::Datagram &d : endpoint.sent()) {
        int which = -1;
        for (auto it = macs.cbegin(); it != macs.cend(); ++it) {
            if (d.bytes == packetFor(it.value()))
                which = it.key();
        }
        numbers.append(which);
    }
    return numbers;
}

// Compares number, order and content of the boxes. A failed QCOMPARE returns only from this
// helper: the test counts as failed, but the caller carries on with its next line.
void TestWakeSender::compareBoxes(const ScriptedMessageBoxes &boxes,
                                  const QList<Expected> &expected)
{
    // The sizes come first, because the loop reads both lists by the same index.
    QCOMPARE(boxes.shown().size(), expected.size());
    for (int b = 0; b < expected.size(); ++b) {
        const BoxRequest &r = boxes.shown().at(b).request;
        QCOMPARE(r.text, expected[b].text);
        QCOMPARE(r.title, expected[b].title);
        QCOMPARE(r.icon, expected[b].icon);
        // No row names the buttons, since each box of the command, warning or error, has to offer
        // just OK.
        QCOMPARE(r.buttons, BoxButtons::Ok);
    }
}

// No application object is created; the recording endpoint and the scripted boxes stand in for
// network and windows.
QTEST_APPLESS_MAIN(TestWakeSender)
#include "tst_wakesender.moc"
