// The magic packet's bytes and the reading of octet texts as typed in the roster.
#include "wake/MagicPacket.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;

// Qt Test runs each function once per row its _data partner adds; refillRewritesEveryByte has no
// table and runs once. In the last two tables an empty mac means that no address may be read,
// which can't be confused with a real one of six bytes.
class TestMagicPacket : public QObject
{
    Q_OBJECT
private slots:
    void octetValue_data();
    void octetValue();
    void packetBytes_data();
    void packetBytes();
    void refillRewritesEveryByte();
    void macFromOctetsNeedsAllSix_data();
    void macFromOctetsNeedsAllSix();
    void macOfADatagram_data();
    void macOfADatagram();
};

// Refused texts carry a value of 0 that is not compared: a refusal has to differ from the octet
// 00, which is a good reading.
void TestMagicPacket::octetValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("converts");
    QTest::addColumn<int>("value");
    QTest::newRow("single digit 7") << QStringLiteral("7") << true << 0x07;
    QTest::newRow("lower-case fe") << QStringLiteral("fe") << true << 0xFE;
    QTest::newRow("upper-case FE") << QStringLiteral("FE") << true << 0xFE;
    QTest::newRow("mixed case Fe") << QStringLiteral("Fe") << true << 0xFE;
    QTest::newRow("leading zero 0A") << QStringLiteral("0A") << true << 0x0A;
    QTest::newRow("single letter a") << QStringLiteral("a") << true << 0x0A;
    QTest::newRow("00") << QStringLiteral("00") << true << 0x00;
    QTest::newRow("ff is 255") << QStringLiteral("ff") << true << 0xFF;
    // Base 16 without a prefix: 1 * 16 + 0 = 16, where a decimal reading would give 10.
    QTest::newRow("10 is sixteen") << QStringLiteral("10") << true << 0x10;
    QTest::newRow("empty") << QString() << false << 0;
    QTest::newRow("one blank") << QStringLiteral(" ") << false << 0;
    QTest::newRow("letter G") << QStringLiteral("G") << false << 0;
    QTest::newRow("letter g after digit") << QStringLiteral("0g") << false << 0;
    // Hexadecimal digits throughout, but 0x123 is 291, more than one octet holds.
    QTest::newRow("three characters") << QStringLiteral("123") << false << 0;
    // This row and the next four have two characters, so a check of the length alone lets them by.
    // A general parser is too lenient as well: strtol in base 16 skips a leading blank and takes a
    // sign.
    QTest::newRow("blank before digit") << QStringLiteral(" 7") << false << 0;
    QTest::newRow("blank after digit") << QStringLiteral("7 ") << false << 0;
    QTest::newRow("minus sign") << QStringLiteral("-1") << false << 0;
    QTest::newRow("plus sign") << QStringLiteral("+1") << false << 0;
    QTest::newRow("0x prefix alone") << QStringLiteral("0x") << false << 0;
    // Unicode counts the full-width 1 as a decimal digit, so QChar::isDigit would accept it; the
    // reading has to keep to the ASCII forms.
    QTest::newRow("full-width digit") << QStringLiteral("１") << false << 0;
    QTest::newRow("full-width letter") << QStringLiteral("Ａ") << false << 0;
}

void TestMagicPacket::octetValue()
{
    QFETCH(QString, text);
    QFETCH(bool, converts);
    QFETCH(int, value);
    const std::optional<quint8> result = Octet_Value(text);
    QCOMPARE(result.has_value(), converts);
    // QCOMPARE returns from the function on a mismatch, so with converts true the optional is
    // known to hold a value here.
    if (converts)
        QCOMPARE(int(*result), value);
}

// A packet is 6 header bytes and 16 copies of the address: 6 + 16 * 6 = 102. The first row spells
// out the copies, four to a line, so that the expected bytes don't come from a loop like the one
// under test.
void TestMagicPacket::packetBytes_data()
{
    QTest::addColumn<QByteArray>("mac");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("00 11 22 33 44 55")
        << QByteArray::fromHex("001122334455")
        << QByteArray::fromHex("FFFFFFFFFFFF"
                               "001122334455001122334455001122334455001122334455"
                               "001122334455001122334455001122334455001122334455"
                               "001122334455001122334455001122334455001122334455"
                               "001122334455001122334455001122334455001122334455");
    QTest::newRow("all FF looks like header")
        << QByteArray::fromHex("FFFFFFFFFFFF") << QByteArray(102, char(0xFF));
    QTest::newRow("all zero") << QByteArray(6, '\0')
                              << QByteArray(6, char(0xFF)) + QByteArray(96, '\0');
}

void TestMagicPacket::packetBytes()
{
    QFETCH(QByteArray, mac);
    QFETCH(QByteArray, expected);
    MacAddress address{};
    for (int m = 0; m < OctetCount; ++m)
        address[m] = quint8(mac[m]);
    MagicPacket packet;
    packet.Fill(address);
    QCOMPARE(packet.data().size(), 102);
    QCOMPARE(packet.data().toHex(' '), expected.toHex(' '));
}

void TestMagicPacket::refillRewritesEveryByte()
{
    MagicPacket packet;
    packet.Fill({0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF});
    // Copies of a QByteArray share one buffer until a write through the class detaches them. A
    // Fill that wrote into the shared buffer would change this copy too, which the last comparison
    // would show.
    const QByteArray handedOut = packet.data(); // as an endpoint may still hold it
    // Differs from the first address at each of the six positions, so a byte left over from the
    // first Fill shows up.
    packet.Fill({0x01, 0x02, 0x03, 0x04, 0x05, 0x06});
    QCOMPARE(packet.data().toHex(),
             QByteArray("ffffffffffff") + QByteArray("010203040506").repeated(16));
    QCOMPARE(handedOut.toHex(),
             QByteArray("ffffffffffff") + QByteArray("aabbccddeeff").repeated(16));
}

void TestMagicPacket::macFromOctetsNeedsAllSix_data()
{
    QTest::addColumn<QStringList>("octets");
    QTest::addColumn<QByteArray>("mac"); // empty: no address
    // One-digit octets gain a leading zero: a becomes 0a, 7 becomes 07 and 0 becomes 00.
    QTest::newRow("mixed forms") << QStringList{u"a"_s, u"fe"_s, u"7"_s, u"0A"_s, u"Ff"_s, u"0"_s}
                                 << QByteArray::fromHex("0afe070aff00");
    QTest::newRow("empty fourth") << QStringList{u"00"_s,   u"11"_s, u"22"_s,
                                                 QString(), u"44"_s, u"55"_s}
                                  << QByteArray();
    QTest::newRow("G in sixth") << QStringList{u"00"_s, u"11"_s, u"22"_s, u"33"_s, u"44"_s, u"G"_s}
                                << QByteArray();
    QTest::newRow("blank in first")
        << QStringList{u" "_s, u"11"_s, u"22"_s, u"33"_s, u"44"_s, u"55"_s} << QByteArray();
}

void TestMagicPacket::macFromOctetsNeedsAllSix()
{
    QFETCH(QStringList, octets);
    QFETCH(QByteArray, mac);
    std::array<QString, OctetCount> texts;
    // std::copy doesn't check the room in the array, so a row may hold at most six texts.
    std::copy(octets.begin(), octets.end(), texts.begin());
    const std::optional<MacAddress> result = Mac_From_Octets(texts);
    QCOMPARE(result.has_value(), !mac.isEmpty());
    if (result)
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(result->data()), OctetCount), mac);
}

void TestMagicPacket::macOfADatagram_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<QByteArray>("mac"); // empty: no magic packet
    const QByteArray mac = QByteArray::fromHex("001a2b3c4d5e");
    const QByteArray packet = QByteArray(6, char(0xFF)) + mac.repeated(16);
    QTest::newRow("102 bytes") << packet << mac;
    // Six bytes after the packet are allowed, 102 + 6 = 108, and don't alter the address; the
    // four-byte row below, 106 in all, is refused.
    QTest::newRow("108 bytes, a password") << packet + QByteArray::fromHex("0123456789ab") << mac;
    QTest::newRow("the broadcast MAC") << QByteArray(102, char(0xFF)) << QByteArray(6, char(0xFF));
    QTest::newRow("one byte short") << packet.left(101) << QByteArray();
    QTest::newRow("a 4-byte password") << packet + QByteArray(4, '\x01') << QByteArray();
    // Index 5 is the last header byte. replace changes its object in place, hence the copy of the
    // const packet.
    QTest::newRow("a header byte wrong")
        << QByteArray(packet).replace(5, 1, "\xFE") << QByteArray();
    // Index 101 is the final byte of the sixteenth copy, 5e turned into 5f: a reader that stops
    // comparing early would miss it.
    QTest::newRow("the last repetition wrong")
        << QByteArray(packet).replace(101, 1, "\x5F") << QByteArray();
    QTest::newRow("empty") << QByteArray() << QByteArray();
}

void TestMagicPacket::macOfADatagram()
{
    QFETCH(QByteArray, datagram);
    QFETCH(QByteArray, mac);
    const std::optional<MacAddress> result = MagicPacket::Mac_Of(datagram);
    QCOMPARE(result.has_value(), !mac.isEmpty());
    if (result)
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(result->data()), OctetCount), mac);
}

QTEST_APPLESS_MAIN(TestMagicPacket)
#include "tst_magicpacket.moc"
