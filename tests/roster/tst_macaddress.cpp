// A MAC address's one home (roster/MacAddress.h): every spelling the program takes, from a
// command line's target and from the six octet boxes of a slot, every one it refuses, and the
// forms it prints, in one table.
#include "roster/MacAddress.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;

// Runs one table of spellings through the parsers and printers of MAC addresses. Qt Test calls
// spellings_data() first, then spellings() once for each row. The "boxes" column picks the path:
// the typed text goes whole to Mac_From_Text, or is cut into six octets for Mac_From_Octets. Both
// paths meet at the check against "value", and an address that was accepted is then printed and
// read back both ways.
class TestMacAddress : public QObject
{
    Q_OBJECT
private slots:
    void spellings_data();
    void spellings();
};

void TestMacAddress::spellings_data()
{
    QTest::addColumn<bool>("boxes"); // six octet boxes, split at '|'; else one text
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("value"); // as Mac_Text prints it; empty: no address
    QTest::addColumn<bool>("meant");    // a text that is none, plainly meant as one
    QTest::addColumn<QString>("shown"); // the boxes as one text (Octets_Text)

    // Leaves "shown" null, since a text row never reaches the Octets_Text check. Accepted
    // spellings keep meant at false too, so Looks_Like_Mac must answer true only for the malformed
    // rows that pass true here.
    const auto text = [](const char *name, const QString &typed, const QString &value,
                         bool meant = false) {
        QTest::newRow(name) << false << typed << value << meant << QString();
    };
    const auto boxes = [](const char *name, const QString &typed, const QString &value,
                          const QString &shown) {
        QTest::newRow(name) << true << typed << value << false << shown;
    };
    const QString mac = u"00-1A-2B-3C-4D-5E"_s;

    text("colons", u"00:1a:2b:3c:4d:5e"_s, mac);
    text("dashes, capitals", u"00-1A-2B-3C-4D-5E"_s, mac);
    text("letters in either case", u"00:1A:2b:3C:4d:5E"_s, mac);
    // A lone digit is padded on the left: 0 becomes 00, as a becomes 0A in the next row.
    text("single digits", u"0:1a:2b:3c:4d:5e"_s, mac);
    text("single digits with dashes", u"a-b-c-d-e-f"_s, u"0A-0B-0C-0D-0E-0F"_s);
    text("twelve digits", u"001a2b3c4d5e"_s, mac);
    text("three groups of four", u"001a.2b3c.4d5e"_s, mac);
    text("all FF", u"ff:ff:ff:ff:ff:ff"_s, u"FF-FF-FF-FF-FF-FF"_s);

    text("a G", u"00:1a:2b:3c:4d:5G"_s, QString(), true);
    text("five parts", u"00:1a:2b:3c:4d"_s, QString(), true);
    text("seven parts", u"00:1a:2b:3c:4d:5e:6f"_s, QString(), true);
    text("three digits in a part", u"00:1a:2b:3c:4d:5e0"_s, QString(), true);
    text("an empty part", u"00::2b:3c:4d:5e"_s, QString(), true);
    text("colons and dashes mixed", u"00:1a-2b:3c:4d:5e"_s, QString(), true);
    text("eleven digits", u"001a2b3c4d5"_s, QString(), true);
    text("thirteen digits", u"001a2b3c4d5e6"_s, QString(), true);
    text("twelve with a G", u"001a2b3c4d5g"_s, QString(), true);
    text("groups of four misplaced", u"001a2.b3c4.d5e"_s, QString(), true);
    text("groups of four with colons", u"001a:2b3c:4d5e"_s, QString(), true);
    // From here on, refused texts must not count as meant for an address either: one blank, sign
    // or full-width digit is enough, even when the rest is well formed.
    text("a blank before", u" 00:1a:2b:3c:4d:5e"_s, QString());
    text("a blank after", u"00:1a:2b:3c:4d:5e "_s, QString());
    text("blanks between", u"00 1a 2b 3c 4d 5e"_s, QString());
    text("a sign", u"+0:1a:2b:3c:4d:5e"_s, QString());
    text("full-width digits", u"００:１a:2b:3c:4d:5e"_s, QString());
    text("empty", QString(), QString());
    text("a name", u"Build server"_s, QString());
    text("a name with a dash", u"PC-1"_s, QString());
    text("a number", u"123456"_s, QString());

    boxes("six boxes", u"00|1A|2B|3C|4D|5E"_s, mac, mac);
    boxes("boxes in either case, single digits", u"0|1a|2B|3c|4D|5e"_s, mac, mac);
    // Octets_Text still shows boxes that form no address: the G stays, and an empty box leaves two
    // dashes side by side.
    boxes("a G in a box", u"00|1A|2B|3C|4D|5G"_s, QString(), u"00-1A-2B-3C-4D-5G"_s);
    boxes("an empty box", u"00|1A||3C|4D|5E"_s, QString(), u"00-1A--3C-4D-5E"_s);
    boxes("a blank in a box", u"00|1A| 2|3C|4D|5E"_s, QString(), u"00-1A- 2-3C-4D-5E"_s);
    boxes("a sign in a box", u"00|1A|-2|3C|4D|5E"_s, QString(), u"00-1A--2-3C-4D-5E"_s);
    boxes("a full-width digit", u"00|1A|２|3C|4D|5E"_s, QString(), u"00-1A-２-3C-4D-5E"_s);
    // Six empty boxes show as an empty text, not as five dashes.
    boxes("all empty", u"|||||"_s, QString(), QString());
}

void TestMacAddress::spellings()
{
    QFETCH(bool, boxes);
    QFETCH(QString, typed);
    QFETCH(QString, value);
    QFETCH(bool, meant);
    QFETCH(QString, shown);

    std::optional<MacAddress> mac;
    if (boxes) {
        const QStringList parts = typed.split(u'|');
        // A mismatch returns from the test here, so the copy below cannot run past the six-element
        // array. split() keeps empty parts, so "|||||" still gives six.
        QCOMPARE(parts.size(), OctetCount);
        std::array<QString, OctetCount> octets;
        std::copy(parts.begin(), parts.end(), octets.begin());
        mac = Mac_From_Octets(octets);
        QCOMPARE(Octets_Text(octets), shown);
    } else {
        mac = Mac_From_Text(typed);
        QCOMPARE(Looks_Like_Mac(typed), meant);
    }
    // A refused spelling compares as an empty text, which is what its row holds in "value".
    QCOMPARE(mac ? Mac_Text(*mac) : QString(), value);
    if (!mac)
        return;
    // What is printed reads back as the same address, in the boxes as on a command line.
    QCOMPARE(Mac_From_Text(Mac_Text(*mac)), mac);
    const std::array<QString, OctetCount> inBoxes = Octet_Texts(*mac);
    // Joined with dashes, the box texts must equal the printed form, so each box holds two capital
    // digits, such as 0A.
    QCOMPARE(QStringList(inBoxes.begin(), inBoxes.end()).join(u'-'), value);
    QCOMPARE(Mac_From_Octets(inBoxes), mac);
}

QTEST_APPLESS_MAIN(TestMacAddress)
#include "tst_macaddress.moc"
