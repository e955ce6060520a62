// What a probe round's evidence means: the verdict and the evidence the user reads for every
// state the kernel's neighbour entry can be in, and where an address stands from this computer
// (its neighbours are probed in full, an address across a router by its services).
#include "presence/VerdictRules.h"

#include <QtTest>

namespace {
// The two addresses differ in the last octet alone, so a comparison that stops short of all six
// would take one card for the other and the 別の機器 rows would fail.
const MacAddress SlotMac{0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
const MacAddress OtherMac{0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x99};

NeighbourEntry entry(NeighbourEntry::State state, std::optional<MacAddress> mac, qint64 agoMs)
{
    NeighbourEntry e;
    e.address = 0x0A000007;
    e.state = state;
    e.mac = mac;
    e.confirmedAgoMs = agoMs;
    return e;
}
} // namespace

// Lets the test table store these types in its columns and QFETCH read them back. The macro has to
// stand at global scope, outside the namespace above.
Q_DECLARE_METATYPE(RoundEvidence)
Q_DECLARE_METATYPE(AddressPlace)

class TestVerdictRules : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs the slots by name: the one ending in _data fills a table, and its partner then
    // runs once for every row.
    void judges_data();
    void judges();
    void ownNetworks_data();
    void ownNetworks();
    void placesOfAddresses_data();
    void placesOfAddresses();
    void everyPrefixHasItsTwoAddresses();
    void addressesFromText_data();
    void addressesFromText();
};

// Each row streams its values in the order of the columns: evidence, verdict text, evidence text,
// age of the answer. The age is 0 both when a service answered and when nothing did; only an
// answer known from ARP alone can carry another number.
void TestVerdictRules::judges_data()
{
    using S = NeighbourEntry::State;
    QTest::addColumn<RoundEvidence>("evidence");
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<QString>("why");
    QTest::addColumn<qint64>("answeredAgo");

    // A round of 600 ms against a neighbour on the link, which is the base the other helpers
    // alter. Passing std::nullopt as slotMac stands for a slot whose MAC is not known, so there is
    // nothing to compare the entry with.
    const auto round = [](std::optional<NeighbourEntry> neighbour, bool service,
                          std::optional<MacAddress> slotMac = SlotMac) {
        RoundEvidence e;
        e.slotMac = slotMac;
        e.address = 0x0A000007;
        e.place = AddressPlace::OnLink;
        e.neighbour = neighbour;
        e.windowMs = 600;
        if (service)
            e.service = {true, Evidence::Tcp(Evidence::Kind::TcpConnected, 22)};
        return e;
    };
    // Has neither neighbour entry nor service answer, so the verdict of such a row can come from
    // the place alone.
    const auto placed = [&round](AddressPlace place) {
        RoundEvidence e = round(std::nullopt, false);
        e.place = place;
        return e;
    };
    // Leaves address and place as RoundEvidence initialises them; the two rows that follow differ
    // only in lookupTimedOut, which changes the reason shown but not the verdict.
    RoundEvidence noAddress;
    noAddress.slotMac = SlotMac;
    RoundEvidence timedOut = noAddress;
    timedOut.lookupTimedOut = true;
    QTest::newRow("no address from name or table")
        << noAddress << u"不明"_qs << u"アドレス不明"_qs << qint64(0);
    QTest::newRow("the name was not resolved in time")
        << timedOut << u"不明"_qs << u"名前解決がタイムアウト"_qs << qint64(0);
    // Across a router only a service tells; silence is no evidence of being off, whatever an
    // entry for the address says.
    const auto routed = [&round](std::optional<NeighbourEntry> neighbour, bool service) {
        // The place must be set after round() has run, because round() marks its evidence as
        // OnLink.
        RoundEvidence e = round(neighbour, service);
        e.place = AddressPlace::OtherSubnet;
        return e;
    };
    QTest::newRow("across a router, a service answers")
        << routed(std::nullopt, true) << u"起動中"_qs << u"TCP 22 接続"_qs << qint64(0);
    QTest::newRow("across a router, nothing answers")
        << routed(std::nullopt, false) << u"不明"_qs << u"別のサブネット：応答なし"_qs << qint64(0);
    // The same failed entry gives 停止 for a neighbour on the link (the row "resolution failed");
    // here the place has to be weighed before the entry.
    QTest::newRow("across a router, a failed entry is no 停止")
        << routed(entry(S::Failed, std::nullopt, 3000), false) << u"不明"_qs
        << u"別のサブネット：応答なし"_qs << qint64(0);
    QTest::newRow("across a router, another MAC's entry is no other device")
        << routed(entry(S::Reachable, OtherMac, 1), true) << u"起動中"_qs << u"TCP 22 接続"_qs
        << qint64(0);
    // Nothing was probed successfully, yet the verdict is 起動中: an address held by the computer
    // that runs the program needs no answer to prove it is up.
    QTest::newRow("one of this computer's addresses")
        << placed(AddressPlace::ThisComputer) << u"起動中"_qs << u"このコンピュータ"_qs
        << qint64(0);
    QTest::newRow("loopback") << placed(AddressPlace::Loopback) << u"起動中"_qs
                              << u"ループバック"_qs << qint64(0);
    // No host stands behind a network's own address or its broadcast, so silence there must not
    // turn into 停止.
    QTest::newRow("a network's own address") << placed(AddressPlace::NetworkAddress) << u"不明"_qs
                                             << u"ネットワークアドレス"_qs << qint64(0);
    QTest::newRow("a network's broadcast") << placed(AddressPlace::BroadcastAddress) << u"不明"_qs
                                           << u"ブロードキャストアドレス"_qs << qint64(0);

    // With both kinds of answer the service is the evidence shown, and the age is 0 rather than
    // the entry's 3 ms.
    QTest::newRow("service answers, card fresh") << round(entry(S::Reachable, SlotMac, 3), true)
                                                 << u"起動中"_qs << u"TCP 22 接続"_qs << qint64(0);
    QTest::newRow("service answers, table says nothing")
        << round(std::nullopt, true) << u"起動中"_qs << u"TCP 22 接続"_qs << qint64(0);
    // An entry confirmed 90000 ms ago lies far outside the round, but the service's answer is
    // enough by itself as long as the MAC is the slot's.
    QTest::newRow("service answers through a stale entry of the slot's MAC")
        << round(entry(S::Delay, SlotMac, 90000), true) << u"起動中"_qs << u"TCP 22 接続"_qs
        << qint64(0);
    QTest::newRow("only the card answers")
        << round(entry(S::Reachable, SlotMac, 250), false) << u"応答あり"_qs
        << u"ARP 00-1A-2B-3C-4D-5E"_qs << qint64(250);
    // Without a slot MAC no card can be the wrong one, so OtherMac counts as 応答あり here and not as
    // 別の機器.
    QTest::newRow("card of a slot without MAC")
        << round(entry(S::Reachable, OtherMac, 10), false, std::nullopt) << u"応答あり"_qs
        << u"ARP 00-1A-2B-3C-4D-99"_qs << qint64(10);
    // The foreign MAC outranks the open port, and the evidence names that MAC instead of TCP 22.
    // The age still comes from the service: 0 here, against 1 for the same entry without a service
    // answer.
    QTest::newRow("another MAC answers the service")
        << round(entry(S::Reachable, OtherMac, 1), true) << u"別の機器"_qs
        << u"ARP 00-1A-2B-3C-4D-99"_qs << qint64(0);
    // The frames went to the MAC the entry holds, however old: the card that has it answered.
    QTest::newRow("another MAC's stale entry carried the service's answer")
        << round(entry(S::Stale, OtherMac, 90000), true) << u"別の機器"_qs
        << u"ARP 00-1A-2B-3C-4D-99"_qs << qint64(0);
    QTest::newRow("another MAC answers ARP")
        << round(entry(S::Reachable, OtherMac, 1), false) << u"別の機器"_qs
        << u"ARP 00-1A-2B-3C-4D-99"_qs << qint64(1);
    // Being stale does not decide the matter, the age does: 400 ms is within the 600 ms round and
    // counts as an answer, while the same state at 90000 ms gives 確認中.
    QTest::newRow("stale entry confirmed in the round")
        << round(entry(S::Stale, SlotMac, 400), false) << u"応答あり"_qs
        << u"ARP 00-1A-2B-3C-4D-5E"_qs << qint64(400);
    QTest::newRow("an entry being probed, confirmed this moment")
        << round(entry(S::Probe, SlotMac, 0), false) << u"応答あり"_qs
        << u"ARP 00-1A-2B-3C-4D-5E"_qs << qint64(0);
    // A reachable entry counts as an answer even when its confirmation is older than the round,
    // but the reported age is cut to the round's length: 20000 becomes 600.
    QTest::newRow("the card's age is bounded by the round")
        << round(entry(S::Reachable, SlotMac, 20000), false) << u"応答あり"_qs
        << u"ARP 00-1A-2B-3C-4D-5E"_qs << qint64(600);

    // Absence only on the kernel's word: its requests went unanswered.
    QTest::newRow("resolution failed") << round(entry(S::Failed, std::nullopt, 3000), false)
                                       << u"停止"_qs << u"応答なし"_qs << qint64(0);
    // On the way: the kernel has not asked yet, or not heard back yet.
    QTest::newRow("stale entry from before the round")
        << round(entry(S::Stale, SlotMac, 90000), false) << u"確認中"_qs << u"ARP 確認中"_qs
        << qint64(0);
    QTest::newRow("delay entry from before the round")
        << round(entry(S::Delay, SlotMac, 5000), false) << u"確認中"_qs << u"ARP 確認中"_qs
        << qint64(0);
    // A probe unanswered for 6000 ms is still no absence; 停止 has to wait until the kernel moves
    // the entry to Failed.
    QTest::newRow("the kernel's probes are out") << round(entry(S::Probe, SlotMac, 6000), false)
                                                 << u"確認中"_qs << u"ARP 確認中"_qs << qint64(0);
    // Age 0 is no confirmation here, since the entry has no MAC yet. The Probe row with age 0 does
    // count, so the age cannot be judged without the state.
    QTest::newRow("still resolving") << round(entry(S::Incomplete, std::nullopt, 0), false)
                                     << u"確認中"_qs << u"ARP 確認中"_qs << qint64(0);
    QTest::newRow("no entry yet") << round(std::nullopt, false) << u"確認中"_qs << u"ARP 確認中"_qs
                                  << qint64(0);
    // Entries the kernel never checks say nothing about the host.
    QTest::newRow("a permanent entry says nothing")
        << round(entry(S::Permanent, SlotMac, 0), false) << u"不明"_qs << u"固定の ARP エントリ"_qs
        << qint64(0);
    // Age 0 would fall inside the round's window, so this state and the permanent one have to be
    // ruled out before any age is compared.
    QTest::newRow("a network without ARP") << round(entry(S::NoArp, std::nullopt, 0), false)
                                           << u"不明"_qs << u"ARP なし"_qs << qint64(0);
}

void TestVerdictRules::judges()
{
    QFETCH(RoundEvidence, evidence);
    QFETCH(QString, verdict);
    QFETCH(QString, why);
    QFETCH(qint64, answeredAgo);
    const PresenceReport report = Judge_Round(evidence);
    // Comparing the displayed texts checks the rule and its wording together, so rewording a
    // verdict or a reason means changing the rows too. The first failed comparison ends the row,
    // and later ones are then not reported.
    QCOMPARE(Verdict_Text(report.verdict), verdict);
    QCOMPARE(Evidence_Text(report.evidence), why);
    QCOMPARE(report.answeredAgoMs, answeredAgo);
}

// contains() is narrower than sharing a prefix: it must also refuse the computer's own address,
// the subnet's address and its broadcast, because none of them is a neighbour to probe.
void TestVerdictRules::ownNetworks_data()
{
    QTest::addColumn<QString>("local");
    QTest::addColumn<int>("prefix");
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("own");
    QTest::newRow("neighbour on a /24") << "192.168.1.10" << 24 << "192.168.1.77" << true;
    QTest::newRow("the computer itself") << "192.168.1.10" << 24 << "192.168.1.10" << false;
    QTest::newRow("the subnet's broadcast") << "192.168.1.10" << 24 << "192.168.1.255" << false;
    QTest::newRow("the subnet's own address") << "192.168.1.10" << 24 << "192.168.1.0" << false;
    QTest::newRow("next subnet") << "192.168.1.10" << 24 << "192.168.2.7" << false;
    QTest::newRow("inside a /16") << "10.1.0.5" << 16 << "10.1.200.3" << true;
    QTest::newRow("peer of a /31") << "10.0.0.0" << 31 << "10.0.0.1" << true;
    QTest::newRow("a /32 has nobody") << "10.0.0.1" << 32 << "10.0.0.2" << false;
    // A mask of no bits would match every address, so prefix 0 needs its own refusal.
    QTest::newRow("no prefix is no network") << "10.0.0.1" << 0 << "8.8.8.8" << false;
}

void TestVerdictRules::ownNetworks()
{
    QFETCH(QString, local);
    QFETCH(int, prefix);
    QFETCH(QString, address);
    QFETCH(bool, own);
    // Dereferencing presumes that every text in the table parses; a row with a malformed address
    // would be undefined behaviour, not a failed comparison.
    const OnLinkSubnet subnet{*Ipv4_From_Text(local), prefix, 2};
    QCOMPARE(subnet.contains(*Ipv4_From_Text(address)), own);
}

// The expected places hold only for the list of subnets in placesOfAddresses(), so the two have to
// be changed together.
void TestVerdictRules::placesOfAddresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<AddressPlace>("place");
    QTest::newRow("a neighbour") << u"192.168.1.77"_qs << AddressPlace::OnLink;
    QTest::newRow("an address of this computer")
        << u"192.168.1.10"_qs << AddressPlace::ThisComputer;
    // An own address inside another interface's subnet is still this computer's.
    QTest::newRow("the other interface's address") << u"10.1.0.5"_qs << AddressPlace::ThisComputer;
    QTest::newRow("loopback, not only 127.0.0.1") << u"127.0.0.5"_qs << AddressPlace::Loopback;
    QTest::newRow("the subnet's own address") << u"192.168.1.0"_qs << AddressPlace::NetworkAddress;
    QTest::newRow("the subnet's broadcast")
        << u"192.168.1.255"_qs << AddressPlace::BroadcastAddress;
    QTest::newRow("the /16's broadcast") << u"10.1.255.255"_qs << AddressPlace::BroadcastAddress;
    // Lies in none of the listed subnets, so it has to be recognised by its value and not by a
    // subnet's mask.
    QTest::newRow("the limited broadcast")
        << u"255.255.255.255"_qs << AddressPlace::BroadcastAddress;
    QTest::newRow("a /31 has no network address") << u"10.0.0.0"_qs << AddressPlace::OnLink;
    QTest::newRow("a /30's broadcast") << u"10.7.7.3"_qs << AddressPlace::BroadcastAddress;
    QTest::newRow("beyond every subnet") << u"8.8.8.8"_qs << AddressPlace::OtherSubnet;
}

void TestVerdictRules::placesOfAddresses()
{
    QFETCH(QString, address);
    QFETCH(AddressPlace, place);
    const QList<OnLinkSubnet> subnets{{*Ipv4_From_Text(u"192.168.1.10"_qs), 24, 2},
                                      {*Ipv4_From_Text(u"10.1.0.5"_qs), 16, 3},
                                      {*Ipv4_From_Text(u"10.0.0.1"_qs), 31, 4},
                                      {*Ipv4_From_Text(u"10.7.7.1"_qs), 30, 7},
                                      // An address of a point-to-point link, and one given no
                                      // prefix: neither makes a network of ours.
                                      {*Ipv4_From_Text(u"10.8.8.8"_qs), 32, 5},
                                      {*Ipv4_From_Text(u"10.9.9.9"_qs), 0, 6}};
    QCOMPARE(Place_Of(*Ipv4_From_Text(address), subnets), place);
}

// From /1 to /30 a subnet's own address and its broadcast are nobody's, the first host is ours.
void TestVerdictRules::everyPrefixHasItsTwoAddresses()
{
    const Ipv4 local = *Ipv4_From_Text(u"138.1.1.1"_qs);
    for (int prefix = 1; prefix <= 30; ++prefix) {
        const QList<OnLinkSubnet> subnets{{local, prefix, 2}};
        // For /24 the shift leaves 0xFF and the inversion gives 0xFFFFFF00. The literal is
        // unsigned so that zeros are shifted in, and the loop's range keeps the count below 32.
        const Ipv4 mask = ~(0xFFFFFFFFu >> prefix);
        const Ipv4 network = local & mask;
        const Ipv4 broadcast = network | ~mask;
        // Names the failing prefix in the message; kept in a variable so that the pointer from
        // constData() stays valid for all three checks.
        const QByteArray which = QByteArray::number(prefix);
        QVERIFY2(Place_Of(network, subnets) == AddressPlace::NetworkAddress, which.constData());
        QVERIFY2(Place_Of(broadcast, subnets) == AddressPlace::BroadcastAddress, which.constData());
        QVERIFY2(network + 1 == local || Place_Of(network + 1, subnets) == AddressPlace::OnLink,
                 which.constData());
    }
}

void TestVerdictRules::addressesFromText_data()
{
    QTest::addColumn<QString>("text");
    // 64 bits wide so that -1 stays distinct from every 32-bit address, the high ones such as
    // 0xC0A80107 included.
    QTest::addColumn<qint64>("address"); // -1: no address, a name to look up

    QTest::newRow("an address") << u"192.168.1.7"_qs << qint64(0xC0A80107);
    // Takes both ends of a part's range, 0 and 255, in one address.
    QTest::newRow("the lowest and highest") << u"0.0.0.255"_qs << qint64(0xFF);
    QTest::newRow("a name of four short labels") << u"pc7.lab.ex.org"_qs << qint64(-1);
    QTest::newRow("a label of digits and letters") << u"10.1.2.3a"_qs << qint64(-1);
    QTest::newRow("three parts") << u"10.1.2"_qs << qint64(-1);
    QTest::newRow("five parts") << u"10.1.2.3.4"_qs << qint64(-1);
    QTest::newRow("a part over 255") << u"10.1.2.256"_qs << qint64(-1);
    QTest::newRow("an empty part") << u"10..2.3"_qs << qint64(-1);
    // The value 3 would fit, so it is the number of digits that rules this part out.
    QTest::newRow("a part of four digits") << u"10.1.2.0003"_qs << qint64(-1);
}

// A target's text is an address only when it is one: a host name of four labels is looked up.
void TestVerdictRules::addressesFromText()
{
    QFETCH(QString, text);
    QFETCH(qint64, address);
    const std::optional<Ipv4> read = Ipv4_From_Text(text);
    // Both branches are widened to qint64, and an empty result becomes the table's -1 without
    // being dereferenced.
    QCOMPARE(read ? qint64(*read) : qint64(-1), address);
}

// Runs on a QCoreApplication, so the rules can be tested without a display.
QTEST_GUILESS_MAIN(TestVerdictRules)
#include "tst_verdictrules.moc"
