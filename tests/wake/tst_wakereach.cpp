// The text forms of a computer's reach: what each setting reads as, the form it is kept in, and
// the problem named for what it cannot be.
#include "wake/WakeReachText.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;

// Checks the readers and writers of the reach texts against tables of rows, then a whole reach and
// the error sentences. A Parse_ function returns the problem, or an empty optional on success, and
// puts the value in its second argument; the matching _Text function turns that value back into
// the form that is kept. The tests compare both directions, and for destinations and via hosts
// also read the kept form again. The two types are declared to Qt's meta-type system here because
// test columns and QFETCH carry them.
Q_DECLARE_METATYPE(std::optional<ReachProblem>)
Q_DECLARE_METATYPE(WakeDestination::Kind)

namespace {
// Gives "no problem" the full optional type. QCOMPARE and the test columns go by the exact type,
// and a bare std::nullopt has another one.
std::optional<ReachProblem> none()
{
    return std::nullopt;
}
} // namespace

class TestWakeReach : public QObject
{
    Q_OBJECT
private slots:
    void destination_data();
    void destination();
    void computerAddress_data();
    void computerAddress();
    void numbers_data();
    void numbers();
    void password_data();
    void password();
    void via_data();
    void via();
    void wholeReach();
    void errorTexts();
};

// The rows come in two kinds, built by ok and bad below. Both must stream one value for each
// column, in the order the columns are added, because QtTest matches them by position and type.
void TestWakeReach::destination_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<ReachProblem>>("problem");
    QTest::addColumn<WakeDestination::Kind>("kind");
    QTest::addColumn<QString>("kept");   // Destination_Text
    QTest::addColumn<QString>("sentTo"); // Destination_Host

    using K = WakeDestination::Kind;
    using P = ReachProblem;
    const auto ok = [](const char *name, const QString &text, K kind, const QString &kept,
                       const QString &host) {
        QTest::newRow(name) << text << none() << kind << kept << host;
    };
    // The last three values only fill their columns: destination() returns before comparing them
    // when a problem is expected.
    const auto bad = [](const char *name, const QString &text, P problem) {
        QTest::newRow(name) << text << std::optional<ReachProblem>(problem) << K::LocalBroadcast
                            << QString() << QString();
    };
    ok("empty: the design's broadcast", QString(), K::LocalBroadcast, QString(), QString());
    ok("blanks only", u"  "_s, K::LocalBroadcast, QString(), QString());
    ok("directed broadcast /24", u"192.168.20.15/24"_s, K::DirectedBroadcast, u"192.168.20.15/24"_s,
       u"192.168.20.255"_s);
    // A /22 leaves 10 host bits, the last octet and the low two bits of the third. Setting them
    // turns 5 (binary 101) into 7, hence 10.2.7.255. The kept text still has the address as typed,
    // not the subnet's.
    ok("directed broadcast /22", u"10.2.5.15/22"_s, K::DirectedBroadcast, u"10.2.5.15/22"_s,
       u"10.2.7.255"_s);
    ok("prefix 32 is the address", u"10.2.0.15/32"_s, K::DirectedBroadcast, u"10.2.0.15/32"_s,
       u"10.2.0.15"_s);
    // All 32 bits are host bits here. This is the edge case for a mask made by shifting: in C++ a
    // 32-bit value shifted by 32 is undefined.
    ok("prefix 0 is every address", u"10.2.0.15/0"_s, K::DirectedBroadcast, u"10.2.0.15/0"_s,
       u"255.255.255.255"_s);
    ok("blanks around are not part of it", u" 10.2.0.15/24 "_s, K::DirectedBroadcast,
       u"10.2.0.15/24"_s, u"10.2.0.255"_s);
    ok("IPv4 unicast", u"10.2.0.50"_s, K::Ipv4Unicast, u"10.2.0.50"_s, u"10.2.0.50"_s);
    // For a name Destination_Host gives an empty text, as it does for the local broadcast; the
    // kind tells the two apart.
    ok("host name", u"nas.example"_s, K::HostName, u"nas.example"_s, QString());
    ok("host name with its root", u"nas.example."_s, K::HostName, u"nas.example."_s, QString());
    ok("single-label name", u"build-server"_s, K::HostName, u"build-server"_s, QString());
    // An IPv6 address is kept in lower case with its zeros shortened, so different spellings of
    // one address end up as the same text.
    ok("IPv6 unicast in its short form", u"2001:DB8:0:0::15"_s, K::Ipv6Unicast, u"2001:db8::15"_s,
       u"2001:db8::15"_s);
    ok("link-local with its interface", u"fe80::15%eth0"_s, K::Ipv6Unicast, u"fe80::15%eth0"_s,
       u"fe80::15%eth0"_s);
    ok("all nodes of a link", u"ff02::1%kv6-0"_s, K::Ipv6AllNodes, u"ff02::1%kv6-0"_s,
       u"ff02::1%kv6-0"_s);

    bad("prefix above 32", u"10.2.0.15/33"_s, P::PrefixOutOfRange);
    bad("prefix not a number", u"10.2.0.15/x"_s, P::PrefixOutOfRange);
    bad("prefix with a sign", u"10.2.0.15/+24"_s, P::PrefixOutOfRange);
    bad("prefix missing", u"10.2.0.15/"_s, P::PrefixOutOfRange);
    bad("netmask for a prefix", u"10.2.0.15/255.255.255.0"_s, P::PrefixOutOfRange);
    // With an IPv6 address or a name before the slash, the problem named is the missing IPv4
    // address, even though 64 is also above 32.
    bad("prefix after IPv6", u"2001:db8::15/64"_s, P::PrefixNeedsIpv4);
    bad("prefix after a name", u"nas.example/24"_s, P::PrefixNeedsIpv4);
    bad("octet above 255", u"10.2.0.256"_s, P::NotAnAddress);
    bad("three parts", u"10.2.0"_s, P::NotAnAddress);
    bad("all-numeric name", u"12345"_s, P::NotAnAddress);
    bad("the unspecified address", u"0.0.0.0"_s, P::NotAnAddress);
    bad("a blank inside", u"nas example"_s, P::NotAnAddress);
    bad("shell characters", u"nas;reboot"_s, P::NotAnAddress);
    bad("leading dash", u"-oProxyCommand=x"_s, P::NotAnAddress);
    bad("double dot", u"nas..example"_s, P::NotAnAddress);
    bad("full-width digits", u"１０.２.０.１"_s, P::NotAnAddress);
    // Link-local addresses and ff02::1 exist on every link alike, so without an interface they do
    // not say where to send.
    bad("link-local without interface", u"fe80::15"_s, P::InterfaceNeeded);
    bad("all nodes without interface", u"ff02::1"_s, P::InterfaceNeeded);
    bad("another multicast group", u"ff02::2%eth0"_s, P::OnlyAllNodesGroup);
    bad("interface with a blank", u"ff02::1%eth 0"_s, P::BadInterface);
    // The name has 16 characters; Linux allows 15, as its 16-byte field also holds the closing
    // NUL.
    bad("interface too long", u"ff02::1%abcdefghijklmnop"_s, P::BadInterface);
    // A percent sign with nothing after it is a bad interface; with no percent sign at all, as in
    // the ff02::1 row above, the interface is merely needed.
    bad("empty interface", u"ff02::1%"_s, P::BadInterface);
    bad("IPv6 in brackets", u"[2001:db8::15]"_s, P::NotAnAddress);
    bad("IPv6 unspecified", u"::"_s, P::NotAnAddress);
}

void TestWakeReach::destination()
{
    QFETCH(QString, text);
    QFETCH(std::optional<ReachProblem>, problem);
    QFETCH(WakeDestination::Kind, kind);
    QFETCH(QString, kept);
    QFETCH(QString, sentTo);

    // The starting value differs from a default one on purpose of the check: a failed reading must
    // leave it alone, and a good one must replace it, so that even an empty text has to set the
    // kind back to LocalBroadcast.
    WakeDestination d;
    d.kind = WakeDestination::Kind::HostName; // a failed reading leaves it as it was
    d.name = u"before"_s;
    const WakeDestination before = d;
    QCOMPARE(Parse_Destination(text, d), problem);
    if (problem) {
        QCOMPARE(d, before);
        return;
    }
    QCOMPARE(d.kind, kind);
    QCOMPARE(Destination_Text(d), kept);
    QCOMPARE(Destination_Host(d), sentTo);
    // The kept form reads back as the same destination.
    WakeDestination again;
    // This reading starts from a default destination while the first started from a host name, so
    // equal results also show that the starting value does not matter.
    QCOMPARE(Parse_Destination(kept, again), none());
    QCOMPARE(again, d);
}

void TestWakeReach::computerAddress_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("address"); // Computer_Address
    QTest::newRow("nothing set") << QString() << QString();
    QTest::newRow("unicast") << u"10.2.0.50"_s << u"10.2.0.50"_s;
    QTest::newRow("an address with its prefix") << u"192.168.20.15/24"_s << u"192.168.20.15"_s;
    // With /24 the host bits are the last octet, and here they are all zero: the address names the
    // subnet, so there is no computer to probe.
    QTest::newRow("a subnet's own address: nobody's") << u"192.168.20.0/24"_s << QString();
    QTest::newRow("a subnet's broadcast: nobody's") << u"192.168.23.255/22"_s << QString();
    QTest::newRow("a /31 has no broadcast") << u"10.0.0.1/31"_s << u"10.0.0.1"_s;
    QTest::newRow("a /32 is the address") << u"10.0.0.0/32"_s << u"10.0.0.0"_s;
    QTest::newRow("a host name") << u"nas.example"_s << u"nas.example"_s;
    QTest::newRow("IPv6: none") << u"2001:db8::15"_s << QString();
    QTest::newRow("every node of a link: none") << u"ff02::1%eth0"_s << QString();
}

// The address the power state is probed at, as the 送信先 gives it.
void TestWakeReach::computerAddress()
{
    QFETCH(QString, text);
    QFETCH(QString, address);
    WakeDestination d;
    QCOMPARE(Parse_Destination(text, d), none());
    QCOMPARE(Computer_Address(d), address);
}

// Ports and repeat counts share this table; isPort chooses the parser in numbers(). The last
// column is the text kept for a valid value, and it is not compared when value is -1.
void TestWakeReach::numbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isPort");
    QTest::addColumn<int>("value"); // -1: not valid
    QTest::addColumn<QString>("kept");

    QTest::newRow("port empty: 9001") << QString() << true << 9001 << QString();
    QTest::newRow("port 9") << u"9"_s << true << 9 << u"9"_s;
    QTest::newRow("port 7") << u"7"_s << true << 7 << u"7"_s;
    // The default has one kept form, the empty text, whether it was typed or left out. The same
    // goes for a repeat of 1.
    QTest::newRow("port 9001 kept as the default") << u"9001"_s << true << 9001 << QString();
    QTest::newRow("port 65535") << u"65535"_s << true << 65535 << u"65535"_s;
    QTest::newRow("port leading zeros") << u"0009"_s << true << 9 << u"9"_s;
    QTest::newRow("port 0") << u"0"_s << true << -1 << QString();
    QTest::newRow("port 65536") << u"65536"_s << true << -1 << QString();
    QTest::newRow("port negative") << u"-9"_s << true << -1 << QString();
    QTest::newRow("port hexadecimal") << u"0x9"_s << true << -1 << QString();
    QTest::newRow("port with blank inside") << u"90 01"_s << true << -1 << QString();
    // The value would be 9001, yet nine digits are too many, while the four of 0009 pass. Leading
    // zeros are dropped from the kept text but do not excuse any length.
    QTest::newRow("port too many digits") << u"000009001"_s << true << -1 << QString();
    QTest::newRow("repeat empty: once") << QString() << false << 1 << QString();
    QTest::newRow("repeat 3") << u"3"_s << false << 3 << u"3"_s;
    QTest::newRow("repeat 5") << u"5"_s << false << 5 << u"5"_s;
    QTest::newRow("repeat 1 kept as the default") << u"1"_s << false << 1 << QString();
    // The rows around this one mark the range of the repeat count: 1 and 5 are taken, 0 and 6 are
    // not.
    QTest::newRow("repeat 0") << u"0"_s << false << -1 << QString();
    QTest::newRow("repeat 6") << u"6"_s << false << -1 << QString();
}

void TestWakeReach::numbers()
{
    QFETCH(QString, text);
    QFETCH(bool, isPort);
    QFETCH(int, value);
    QFETCH(QString, kept);
    if (isPort) {
        // No port row expects 1234, and no repeat row expects the 4 used below. Finding them
        // unchanged after a refusal shows that the parser did not write to its argument.
        quint16 port = 1234;
        const std::optional<ReachProblem> problem = Parse_Port(text, port);
        QCOMPARE(problem, value < 0 ? std::optional(ReachProblem::PortInvalid) : none());
        QCOMPARE(int(port), value < 0 ? 1234 : value);
        if (value >= 0)
            QCOMPARE(Port_Text(port), kept);
    } else {
        int repeat = 4;
        const std::optional<ReachProblem> problem = Parse_Repeat(text, repeat);
        QCOMPARE(problem, value < 0 ? std::optional(ReachProblem::RepeatInvalid) : none());
        QCOMPARE(repeat, value < 0 ? 4 : value);
        if (value >= 0)
            QCOMPARE(Repeat_Text(repeat), kept);
    }
}

void TestWakeReach::password_data()
{
    QTest::addColumn<QString>("text");
    // An empty array has two meanings, and password() tells them apart by the text: empty text is
    // a valid "no password", other text is one that must be refused.
    QTest::addColumn<QByteArray>("octets"); // empty: not valid (or none, for an empty text)
    QTest::addColumn<QString>("kept");

    QTest::newRow("none") << QString() << QByteArray() << QString();
    QTest::newRow("dashes") << u"01-23-45-67-89-AB"_s << QByteArray::fromHex("0123456789ab")
                            << u"01-23-45-67-89-AB"_s;
    // Colons, lower case and single digits are all accepted, but the kept form is always two
    // upper-case digits per octet with dashes. One text must keep to one separator, as the mixed
    // row shows.
    QTest::newRow("colons, lower case")
        << u"01:23:45:67:89:ab"_s << QByteArray::fromHex("0123456789ab") << u"01-23-45-67-89-AB"_s;
    QTest::newRow("single digits")
        << u"1-2-3-4-5-6"_s << QByteArray::fromHex("010203040506") << u"01-02-03-04-05-06"_s;
    QTest::newRow("five octets") << u"01-23-45-67-89"_s << QByteArray() << QString();
    QTest::newRow("seven octets") << u"01-23-45-67-89-AB-CD"_s << QByteArray() << QString();
    QTest::newRow("not hexadecimal") << u"01-23-45-67-89-AG"_s << QByteArray() << QString();
    QTest::newRow("three digits") << u"01-23-45-67-89-ABC"_s << QByteArray() << QString();
    QTest::newRow("mixed separators") << u"01-23:45-67-89-AB"_s << QByteArray() << QString();
    QTest::newRow("an IPv4 address") << u"192.168.1.1"_s << QByteArray() << QString();
}

void TestWakeReach::password()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, octets);
    QFETCH(QString, kept);
    std::optional<SecureOnPassword> value;
    const std::optional<ReachProblem> problem = Parse_Password(text, value);
    const bool valid = !octets.isEmpty() || text.isEmpty();
    QCOMPARE(problem, valid ? none() : std::optional(ReachProblem::PasswordInvalid));
    if (!valid)
        return;
    // For an empty text the reading succeeds and yet leaves no value, so success alone does not
    // mean that there is a password to use.
    QCOMPARE(value.has_value(), !octets.isEmpty());
    // The six octets have no closing NUL and may contain zeros, so the length is given explicitly.
    if (value)
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(value->data()), 6), octets);
    QCOMPARE(Password_Text(value), kept);
}

void TestWakeReach::via_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<ReachProblem>>("problem");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("host");

    const auto ok = [](const char *name, const QString &text, const QString &user,
                       const QString &host) {
        QTest::newRow(name) << text << none() << user << host;
    };
    // User and host are left empty because via() stops after the problem when one is expected.
    const auto bad = [](const char *name, const QString &text, ReachProblem p) {
        QTest::newRow(name) << text << std::optional(p) << QString() << QString();
    };
    ok("host alone", u"gateway"_s, QString(), u"gateway"_s);
    ok("user and host", u"admin@gw.branch.example"_s, u"admin"_s, u"gw.branch.example"_s);
    ok("an alias with an underscore", u"branch_gw"_s, QString(), u"branch_gw"_s);
    ok("IPv4 address", u"wol@10.2.0.3"_s, u"wol"_s, u"10.2.0.3"_s);
    ok("IPv6 address in its short form", u"2001:DB8::3"_s, QString(), u"2001:db8::3"_s);
    ok("link-local with interface", u"fe80::3%eth0"_s, QString(), u"fe80::3%eth0"_s);
    // A text starting with a dash would be taken for an option by a command line program such as
    // ssh. The check covers each part by itself, and the problem says which part it was: the host
    // here and in the next row, the user in -l@gateway.
    bad("an option for a host", u"-oProxyCommand=touch /tmp/x"_s, ReachProblem::ViaHostInvalid);
    bad("an option after the user", u"admin@-oProxyCommand=x"_s, ReachProblem::ViaHostInvalid);
    bad("an option for a user", u"-l@gateway"_s, ReachProblem::ViaUserInvalid);
    bad("empty user", u"@gateway"_s, ReachProblem::ViaUserInvalid);
    bad("a blank", u"gate way"_s, ReachProblem::ViaHostInvalid);
    bad("a command after it", u"gateway;reboot"_s, ReachProblem::ViaHostInvalid);
    bad("command substitution", u"$(reboot)"_s, ReachProblem::ViaHostInvalid);
    bad("quote in the user", u"ad'min@gateway"_s, ReachProblem::ViaUserInvalid);
    // A colon is accepted only as part of an IPv6 address, so a port cannot be given here.
    bad("a port after the host", u"gateway:2222"_s, ReachProblem::ViaHostInvalid);
    // Split at the last at sign, the user is a@b and is refused. Split at the first, the host
    // would be b@gateway and the other problem would be named.
    bad("two at signs", u"a@b@gateway"_s, ReachProblem::ViaUserInvalid);
    bad("nothing after the user", u"admin@"_s, ReachProblem::ViaHostInvalid);
    bad("multicast", u"ff02::1%eth0"_s, ReachProblem::ViaHostInvalid);
}

void TestWakeReach::via()
{
    QFETCH(QString, text);
    QFETCH(std::optional<ReachProblem>, problem);
    QFETCH(QString, user);
    QFETCH(QString, host);
    std::optional<ViaHost> via;
    QCOMPARE(Parse_Via(text, via), problem);
    if (problem) {
        QVERIFY(!via);
        return;
    }
    // This must come before the members are read: QVERIFY leaves the function when it fails, so an
    // empty optional is not dereferenced.
    QVERIFY(via);
    QCOMPARE(via->user, user);
    QCOMPARE(via->host, host);
    std::optional<ViaHost> again;
    QCOMPARE(Parse_Via(Via_Text(via), again), none());
    QCOMPARE(again, via);
}

void TestWakeReach::wholeReach()
{
    // All empty: the design's reach, kept as all empty.
    const ReachReading plain = Read_Reach({});
    QVERIFY(plain.ok());
    QVERIFY(plain.reach.isDefault());
    QCOMPARE(Reach_Texts(plain.reach), ReachTexts{});

    // The blank before the address and the colons in the password are there to be normalised: the
    // texts compared below have neither.
    const ReachReading set =
        Read_Reach({u" 10.2.0.15/24"_s, u"9"_s, u"3"_s, u"01:23:45:67:89:ab"_s, u"root@gw"_s});
    QVERIFY(set.ok());
    QVERIFY(!set.reach.isDefault());
    QCOMPARE(set.reach.destination.broadcast(), 0x0A0200FFu);
    QCOMPARE(set.reach.port, quint16(9));
    QCOMPARE(set.reach.repeat, 3);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE(Reach_Texts(set.reach),
             (ReachTexts{u"10.2.0.15/24"_s, u"9"_s, u"3"_s, u"01-23-45-67-89-AB"_s, u"root@gw"_s}));

    // Every field that cannot be read is named, in field order, and the reach is not used.
    const ReachReading broken = Read_Reach({u"10.2.0.300"_s, u"9"_s, u"9"_s, u"01-02"_s, u"-oX"_s});
    // The port 9 is fine and so is missing from the list, while a repeat of 9 is above 5. An entry
    // carries the typed text even for the password, so leaving it out of messages is up to
    // Reach_Error_Text.
    QCOMPARE(broken.errors,
             (QList<ReachError>{{ReachField::Address, ReachProblem::NotAnAddress, u"10.2.0.300"_s},
                                {ReachField::Repeat, ReachProblem::RepeatInvalid, u"9"_s},
                                {ReachField::Password, ReachProblem::PasswordInvalid, u"01-02"_s},
                                {ReachField::Via, ReachProblem::ViaHostInvalid, u"-oX"_s}}));
    // The valid port is not taken over either: one bad field leaves the whole reach at its
    // default.
    QVERIFY(broken.reach.isDefault());
}

void TestWakeReach::errorTexts()
{
    // Each problem has a sentence of its own in the window's words, ending as the program's
    // messages do; the typed text is quoted, but never a password's.
    QSet<QString> seen;
    const QString typed = u"typed-text"_s;
    // The loop walks the enum by number, so it relies on NotAnAddress being the first problem,
    // ViaHostInvalid the last, and no gaps between. A problem added outside these two would not be
    // visited.
    for (int p = int(ReachProblem::NotAnAddress); p <= int(ReachProblem::ViaHostInvalid); ++p) {
        const auto problem = static_cast<ReachProblem>(p);
        const ReachField field =
            problem == ReachProblem::PasswordInvalid ? ReachField::Password : ReachField::Address;
        const QString text = Reach_Error_Text({field, problem, typed});
        // The character is the ideographic space U+3000, not an ASCII blank.
        QVERIFY2(text.endsWith(u'　'), qPrintable(text));
        QVERIFY2(!seen.contains(text), qPrintable(text));
        seen.insert(text);
        QCOMPARE(text.contains(typed), problem != ReachProblem::PasswordInvalid);
    }
}

QTEST_GUILESS_MAIN(TestWakeReach)
#include "tst_wakereach.moc"
