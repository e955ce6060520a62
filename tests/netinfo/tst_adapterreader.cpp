// The adapter reader: the display texts of the raw fields, the outcomes and their messages, and
// the Linux source read from fixture trees (sysfs, the routing table, DHCP lease files).
#include "netinfo/AdapterTexts.h"
#include "netinfo/DefaultGateways.h"
#include "netinfo/DhcpLeases.h"
#include "netinfo/LinuxAdapterSource.h"
#include "netinfo/ReadAdapters.h"
#include "support/FixedAdapterSource.h"
#include "support/ScriptedMessageBoxes.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>

#include <ctime>

using MacBytes = std::array<quint8, 8>;
// The alias is needed here: the comma in the array's template arguments would split the macro's
// argument in two. The declaration lets the type serve as a test data column.
Q_DECLARE_METATYPE(MacBytes)
Q_DECLARE_METATYPE(AdapterOutcome)

namespace {
// Ends in a slash, so a fixture folder's name is appended directly.
const QString FixtureRoot = QStringLiteral(KIRODA_TEST_DATA_DIR "/netinfo/");
constexpr qint64 NetworkdWritten = 1173777900; // 2007/03/13 09:25:00 UTC
// 32400 seconds, added to a UTC count to get the local wall-clock count that a record is expected
// to hold.
constexpr qint32 Tokyo = 9 * 3600; // the test runs on a Tokyo clock (no daylight saving)

// Copies files, folders and hidden entries below one folder to another. A failed QVERIFY records
// the failure and leaves this helper, not the test that called it.
void copyTree(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        // What remains after cutting off the start folder begins with a slash: "/x/office/run"
        // copied from "/x/office" gives "/run". So both paths are passed without a slash at the
        // end.
        const QString target = to + source.mid(from.size());
        if (it.fileInfo().isDir())
            QVERIFY(QDir().mkpath(target));
        else
            QVERIFY(QFile::copy(source, target));
    }
}

// Sets a file's modification time, from which the expected start of some leases is derived. The
// file has to be open for setFileTime, and opening it for reading and writing leaves its content
// as it is.
void setWritten(const QString &path, qint64 secondsSince1970)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::fromSecsSinceEpoch(secondsSince1970, Qt::UTC),
                             QFileDevice::FileModificationTime));
}

// The addresses the kernel would report for the office fixture.
Ipv4AddressTable officeAddresses()
{
    return {
        {QStringLiteral("wlan0"),
         {{QStringLiteral("192.168.1.23"), QStringLiteral("255.255.255.0")},
          {QStringLiteral("192.168.1.99"), QStringLiteral("255.255.255.0")}}},
        {QStringLiteral("enp3s0"),
         {{QStringLiteral("172.20.0.50"), QStringLiteral("255.255.0.0")}}},
        {QStringLiteral("tun0"), {{QStringLiteral("10.8.0.2"), QStringLiteral("255.255.255.0")}}},
    };
}

// Reduces a list to its names, so that one comparison checks the number of adapters, which ones
// they are and their order.
QStringList descriptions(const AdapterList &list)
{
    QStringList names;
    for (const AdapterRecord &record : list)
        names.append(record.Description);
    return names;
}

// Builds a record with just the three fields given here. The length is separate from the bytes
// because the array has eight places however long the address is.
AdapterRecord record(const QString &description, const MacBytes &mac, quint32 macLength)
{
    AdapterRecord r;
    r.Description = description;
    r.Address = mac;
    r.AddressLength = macLength;
    return r;
}
} // namespace

// The tests go from the inside out: first the texts made from raw fields, then the outcomes and
// messages with a source of fixed records, then the parsers of the routing table and lease text,
// and last the Linux source over whole fixture trees. The tree tests that need changed files work
// on copies under the shared temporary folder, and the expected lease times depend on the time
// zone that initTestCase sets before the other tests run.
class TestAdapterReader : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void formatMacAddress_data();
    void formatMacAddress();
    void formatLeaseTime_data();
    void formatLeaseTime();
    void ansiFieldToText_data();
    void ansiFieldToText();

    void outcomes_data();
    void outcomes();
    void successKeepsTheSourceOrder();

    void defaultGateways_data();
    void defaultGateways();
    void dhclientLeases_data();
    void dhclientLeases();

    void officeAdaptersInKernelOrder();
    void officeRecords_data();
    void officeRecords();
    void networkManagerLeases();
    void missingOrBrokenLeaseSourcesLeaveFieldsEmpty_data();
    void missingOrBrokenLeaseSourcesLeaveFieldsEmpty();
    void onlyLoopbackIsNoAdapters();
    void noInterfaceFolderIsNotSupported();
    void longHardwareAddressShowsEightBytes();

private:
    // Gives the records read from a fresh copy of the office fixture. The change runs on the
    // copy's root after the file time is set and before the source reads.
    AdapterList readOffice(const std::function<void(const QString &root)> &change = {});
    // Shared by all tests of the run and removed with its content when the test object goes, so
    // each test has to pick its own folder name in it.
    QTemporaryDir m_temp;
};

void TestAdapterReader::initTestCase()
{
    // Lease times reach the window as local wall-clock counts (Tokyo is UTC+9), and the window
    // formats them without conversion: a time zone far from UTC shows both.
    qputenv("TZ", "Asia/Tokyo");
    // Makes the C library take up the new TZ value, which it may otherwise have read already.
    tzset();
    QVERIFY(m_temp.isValid());
}

void TestAdapterReader::formatMacAddress_data()
{
    QTest::addColumn<MacBytes>("bytes");
    QTest::addColumn<quint32>("length");
    QTest::addColumn<QString>("text");
    // The two bytes after the sixth are not zero, so a formatter that ignored the length would
    // show them in the six-byte row.
    const MacBytes mac{0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E, 0x6F, 0x70};
    QTest::newRow("six bytes") << mac << 6u << QStringLiteral("00-1A-2B-3C-4D-5E");
    // Pins the two upper-case hex digits per byte: 10 gives 0A, 255 gives FF and 1 gives 01. The
    // five places not listed are zero.
    QTest::newRow("byte 10 gives 0A") << MacBytes{10, 255, 1} << 3u << QStringLiteral("0A-FF-01");
    QTest::newRow("length 0 gives empty text") << mac << 0u << QString();
    QTest::newRow("one byte") << mac << 1u << QStringLiteral("00");
    QTest::newRow("all eight bytes") << mac << 8u << QStringLiteral("00-1A-2B-3C-4D-5E-6F-70");
    // The length can claim more than the array holds; the text has to stop at the eighth byte
    // instead of reading beyond it.
    QTest::newRow("length above 8 shows the 8 bytes")
        << mac << 20u << QStringLiteral("00-1A-2B-3C-4D-5E-6F-70");
}

void TestAdapterReader::formatMacAddress()
{
    QFETCH(MacBytes, bytes);
    QFETCH(quint32, length);
    QFETCH(QString, text);
    QCOMPARE(Format_MAC_Address(bytes, length), text);
}

// The process runs on a Tokyo clock, so these rows also show that the formatter converts nothing:
// 0 has to give 00:00:00, where a conversion to local time would give 09:00:00.
void TestAdapterReader::formatLeaseTime_data()
{
    QTest::addColumn<qint32>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("0 seconds") << 0 << QStringLiteral("1970/01/01 00:00:00");
    QTest::newRow("90 seconds") << 90 << QStringLiteral("1970/01/01 00:01:30");
    QTest::newRow("a day less a second") << 86399 << QStringLiteral("1970/01/01 23:59:59");
    QTest::newRow("a lease in 2007") << 1173777900 << QStringLiteral("2007/03/13 09:25:00");
    QTest::newRow("last 32-bit second")
        << std::numeric_limits<qint32>::max() << QStringLiteral("2038/01/19 03:14:07");
    // The count is signed, so a negative value is a time before 1970 and not an error.
    QTest::newRow("one second before 1970") << -1 << QStringLiteral("1969/12/31 23:59:59");
}

void TestAdapterReader::formatLeaseTime()
{
    QFETCH(qint32, seconds);
    QFETCH(QString, text);
    QCOMPARE(Format_Lease_Time(seconds), text);
}

void TestAdapterReader::ansiFieldToText_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("text");
    // The size is given because a QByteArray made from a plain literal would end at the NUL: 4
    // letters, the NUL and 7 letters make 12 bytes.
    QTest::newRow("text before the NUL")
        << QByteArray("eth0\0garbage", 12) << QStringLiteral("eth0");
    // No NUL belongs to these 11 bytes, so the size of the field ends the text.
    QTest::newRow("field without NUL is whole")
        << QByteArray("192.168.1.1") << QStringLiteral("192.168.1.1");
    QTest::newRow("empty field") << QByteArray() << QString();
    QTest::newRow("NUL first") << QByteArray("\0abc", 4) << QString();
    // Two characters of three bytes, a space, three letters and the NUL make 11 bytes.
    QTest::newRow("system code page (UTF-8)")
        << QByteArray("有線 LAN\0", 11) << QStringLiteral("有線 LAN");
}

void TestAdapterReader::ansiFieldToText()
{
    QFETCH(QByteArray, field);
    QFETCH(QString, text);
    QCOMPARE(Ansi_Field_To_Text(field), text);
}

// The result code and the presence of records vary independently, because the outcome depends on
// both: code 0 is a success when there is a record, and means no adapters when there is none.
void TestAdapterReader::outcomes_data()
{
    QTest::addColumn<quint32>("result");
    QTest::addColumn<bool>("withRecords");
    QTest::addColumn<AdapterOutcome>("outcome");
    QTest::addColumn<QString>("message");
    QTest::newRow("success") << 0u << true << AdapterOutcome::Success << QString();
    // The expected message texts end in a full-width space, which is part of the comparison.
    QTest::newRow("not supported (50)")
        << 50u << false << AdapterOutcome::NotSupported
        << QStringLiteral("ネットワーク情報を収集する機能がサポートされていません。　");
    QTest::newRow("invalid parameter (87)")
        << 87u << false << AdapterOutcome::InvalidParameter
        << QStringLiteral("出力バッファへのアクセスが許可されていません。　");
    QTest::newRow("no adapters (232)") << 232u << false << AdapterOutcome::NoAdapters
                                       << QStringLiteral("ネットワーク情報が存在しません。　");
    QTest::newRow("success without a record is no adapters")
        << 0u << false << AdapterOutcome::NoAdapters
        << QStringLiteral("ネットワーク情報が存在しません。　");
    // This code has no message of its own and is not answered with a second read: the test expects
    // one read, an empty list and no box.
    QTest::newRow("buffer too small (111) is another failure")
        << 111u << true << AdapterOutcome::OtherFailure << QString();
    QTest::newRow("any other code, with records")
        << 31u << true << AdapterOutcome::OtherFailure << QString();
    // The source hands over eth0 together with code 232; the code decides, and the record must not
    // reach the caller's list.
    QTest::newRow("failure code with records keeps the list empty")
        << 232u << true << AdapterOutcome::NoAdapters
        << QStringLiteral("ネットワーク情報が存在しません。　");
}

void TestAdapterReader::outcomes()
{
    QFETCH(quint32, result);
    QFETCH(bool, withRecords);
    QFETCH(AdapterOutcome, outcome);
    QFETCH(QString, message);
    const AdapterList records{record(QStringLiteral("eth0"), {1, 2, 3, 4, 5, 6}, 6)};
    FixedAdapterSource source(withRecords ? records : AdapterList{}, result);
    AdapterList list{record(QStringLiteral("left over"), {}, 0)}; // a list in use is emptied
    QCOMPARE(Read_Adapters(source, list), outcome);
    // One read per call, whatever the result code is.
    QCOMPARE(source.reads(), 1);
    // The list starts with a left-over record, so an empty list after a failure shows that it was
    // cleared and not just left alone.
    QCOMPARE(descriptions(list), outcome == AdapterOutcome::Success
                                     ? QStringList{QStringLiteral("eth0")}
                                     : QStringList{});

    ScriptedMessageBoxes boxes;
    QObject owner;
    Report_Adapter_Outcome(boxes, &owner, outcome);
    // An empty message stands for no box at all, which covers both success and the other failures.
    QCOMPARE(boxes.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
    // The first request may be looked at only if a box was shown; the list of shown boxes is empty
    // otherwise.
    if (!message.isEmpty()) {
        const BoxRequest &shown = boxes.shown().first().request;
        QCOMPARE(shown.title, QStringLiteral("KIRODA"));
        QCOMPARE(shown.icon, BoxIcon::Stop);
        QCOMPARE(shown.buttons, BoxButtons::Ok);
        QCOMPARE(boxes.shown().first().owner, &owner);
    }
}

void TestAdapterReader::successKeepsTheSourceOrder()
{
    // The result code is left out here, so the expected success rests on the default of
    // FixedAdapterSource.
    FixedAdapterSource source({record(QStringLiteral("first"), {}, 0),
                               record(QStringLiteral("second"), {}, 0),
                               record(QStringLiteral("third"), {}, 0)});
    AdapterList list;
    QCOMPARE(Read_Adapters(source, list), AdapterOutcome::Success);
    QCOMPARE(descriptions(list), (QStringList{QStringLiteral("first"), QStringLiteral("second"),
                                              QStringLiteral("third")}));
}

// Addresses in this table are hex numbers with the lowest byte first: 0102A8C0 is read from its
// end as C0 A8 02 01, which is 192.168.2.1. In the flags, 1 means the route is up and 2 that it
// has a gateway, so a usable default route has 0003 and the destination 00000000.
void TestAdapterReader::defaultGateways_data()
{
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<QString>("interfaceName");
    QTest::addColumn<QString>("gateway");
    // The heading has a blank after Gateway and a doubled tab after Mask that the data lines below
    // do not have.
    const QByteArray head =
        "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
    QTest::newRow("default route of the interface")
        << head + "eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n"
        << QStringLiteral("eth0") << QStringLiteral("192.168.2.1");
    QTest::newRow("lowest metric of two default routes")
        << head + "eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n"
                  "eth0\t00000000\tFE02A8C0\t0003\t0\t0\t20\t00000000\t0\t0\t0\n"
        << QStringLiteral("eth0") << QStringLiteral("192.168.2.254");
    QTest::newRow("another interface's default route")
        << head + "wlan0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n"
        << QStringLiteral("eth0") << QString();
    QTest::newRow("network route with a gateway is no default route")
        << head + "eth0\t0000000A\t0102A8C0\t0003\t0\t0\t0\t000000FF\t0\t0\t0\n"
        << QStringLiteral("eth0") << QString();
    QTest::newRow("default route without gateway (point to point)")
        << head + "ppp0\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n"
        << QStringLiteral("ppp0") << QString();
    QTest::newRow("route that is down")
        << head + "eth0\t00000000\t0102A8C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n"
        << QStringLiteral("eth0") << QString();
    // Three things in one table: a line cut short with a gateway that is not hex, an empty line,
    // and a good last line without a line break. The good one must still be found.
    QTest::newRow("broken lines are skipped")
        << head + "eth0\t00000000\tZZZZ\t0003\n\neth0\t00000000\t0102A8C0\t0003\t0\t0\t9\t00000000"
                  "\t0\t0\t0"
        << QStringLiteral("eth0") << QStringLiteral("192.168.2.1");
    QTest::newRow("column header only") << head << QStringLiteral("eth0") << QString();
}

void TestAdapterReader::defaultGateways()
{
    QFETCH(QByteArray, table);
    QFETCH(QString, interfaceName);
    QFETCH(QString, gateway);
    // An interface without an entry gives an empty text through value(), which is what the rows
    // without a usable route expect.
    QCOMPARE(Read_Default_Gateways(table).value(interfaceName), gateway);
}

// The interface asked for is eth0 in every row. Where a block has no expire statement, both times
// are expected to be 0, and where no lease is found, the columns after "found" are not compared.
void TestAdapterReader::dhclientLeases_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("server");
    QTest::addColumn<QStringList>("wins");
    QTest::addColumn<qint32>("obtained");
    QTest::addColumn<qint32>("expires");
    // The eth1 block comes last in the text, so "last" has to be counted among the blocks of eth0
    // alone.
    QTest::newRow("last lease of the interface wins")
        << QByteArray("lease { interface \"eth0\"; fixed-address 10.0.0.1; }\n"
                      "lease { interface \"eth0\"; fixed-address 10.0.0.2;\n"
                      "  option dhcp-server-identifier 10.0.0.254; }\n"
                      "lease { interface \"eth1\"; fixed-address 10.0.1.1; }\n")
        << true << QStringLiteral("10.0.0.2") << QStringLiteral("10.0.0.254") << QStringList{} << 0
        << 0;
    QTest::newRow("only other interfaces")
        << QByteArray("lease { interface \"eth10\"; fixed-address 10.0.0.1; }") << false
        << QString() << QString() << QStringList{} << 0 << 0;
    // The second block names a newer address but has no closing brace, so the result falls back to
    // the complete block before it.
    QTest::newRow("unterminated last block is not a lease")
        << QByteArray("lease { interface \"eth0\"; fixed-address 10.0.0.1; }\n"
                      "lease { interface \"eth0\"; fixed-address 10.0.0.9;")
        << true << QStringLiteral("10.0.0.1") << QString() << QStringList{} << 0 << 0;
    // The start is not in the text but is worked out: expiry 1173777900 less the lease time of
    // 3600 gives 1173774300. The 2 before the date is the weekday. All three servers are kept
    // here, with or without a blank after the comma, although a record has room for two.
    QTest::newRow("WINS servers from netbios-name-servers, obtained from lease time")
        << QByteArray("lease {\n interface \"eth0\";\n fixed-address 10.0.0.1;\n"
                      " option dhcp-lease-time 3600;\n"
                      " option netbios-name-servers 10.0.0.5, 10.0.0.6,10.0.0.7;\n"
                      " expire 2 2007/03/13 09:25:00;\n}\n")
        << true << QStringLiteral("10.0.0.1") << QString()
        << QStringList{QStringLiteral("10.0.0.5"), QStringLiteral("10.0.0.6"),
                       QStringLiteral("10.0.0.7")}
        << 1173774300 << 1173777900;
    // The count after "epoch" is the expiry itself: 90 less a lease time of 90 gives a start of 0.
    // The readable date after the # is a comment.
    QTest::newRow("epoch times")
        << QByteArray(
               "lease { interface \"eth0\"; fixed-address 10.0.0.1; option dhcp-lease-time 90;\n"
               " expire epoch 90; # Thu Jan  1 00:01:30 1970\n}")
        << true << QStringLiteral("10.0.0.1") << QString() << QStringList{} << 0 << 90;
    // The lease time is the largest unsigned 32-bit number and does not fit a signed one. The
    // expiry is the largest qint32, and the start stays 0 instead of being worked out from the
    // two.
    QTest::newRow("lease that never expires")
        << QByteArray("lease { interface \"eth0\"; fixed-address 10.0.0.1; option dhcp-lease-time "
                      "4294967295;"
                      " expire never; }")
        << true << QStringLiteral("10.0.0.1") << QString() << QStringList{} << 0
        << std::numeric_limits<qint32>::max();
    // The closing braces in the string and after the # must not end the block, or the address on
    // the next line would be lost.
    QTest::newRow("braces and semicolons inside strings and comments")
        << QByteArray("lease { interface \"eth0\"; option domain-name \"a;b}\"; # } ;\n"
                      " fixed-address 10.0.0.3; }")
        << true << QStringLiteral("10.0.0.3") << QString() << QStringList{} << 0 << 0;
    // The lease6 block names eth0 too, but is a different statement. Its inner braces have to be
    // paired off before the real lease block can be recognized.
    QTest::newRow("nested blocks of other statements are skipped")
        << QByteArray("default-duid \"\\000\\001\";\nlease6 { interface \"eth0\"; ia-na x { iaaddr "
                      "::1 {} } }\n"
                      "lease { interface \"eth0\"; fixed-address 10.0.0.4; }")
        << true << QStringLiteral("10.0.0.4") << QString() << QStringList{} << 0 << 0;
}

void TestAdapterReader::dhclientLeases()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, found);
    const std::optional<DhcpLease> lease = Last_Dhclient_Lease(text, QStringLiteral("eth0"));
    QCOMPARE(lease.has_value(), found);
    // There is no lease to look into here, and reading through an empty optional is undefined.
    if (!found)
        return;
    // QTEST fetches the named column itself, so these columns need no QFETCH above.
    QTEST(lease->address, "address");
    QTEST(lease->server, "server");
    QTEST(lease->wins, "wins");
    QTEST(lease->obtained, "obtained");
    QTEST(lease->expires, "expires");
}

AdapterList TestAdapterReader::readOffice(const std::function<void(const QString &root)> &change)
{
    // A random number in the name gives each call its own copy. QFile::copy does not overwrite, so
    // a second copy into the same folder would fail.
    const QString root =
        m_temp.filePath(QStringLiteral("office-%1").arg(QRandomGenerator::global()->generate()));
    copyTree(FixtureRoot + QStringLiteral("office"), root);
    // Has to come after the copy, when the file exists, and before the change, which may delete
    // this file.
    setWritten(root + QStringLiteral("/run/systemd/netif/leases/2"), NetworkdWritten);
    if (change)
        change(root);
    LinuxAdapterSource source(root, officeAddresses);
    AdapterReading reading = source.readAdapters();
    // A warning and not a QVERIFY, whose plain return does not fit a function that gives back a
    // value. The callers notice the failure by the number or names of the records.
    if (reading.result != AdapterResult::Success)
        qWarning() << "office fixture read with result" << reading.result;
    return reading.records;
}

void TestAdapterReader::officeAdaptersInKernelOrder()
{
    // Folder order is enp3s0, eth0, lo, tun0, wlan0; interface order is lo 1, wlan0 2, eth0 3,
    // enp3s0 4, tun0 5. Loopback and the tunnel without hardware address are left out.
    const AdapterList list = readOffice();
    // The hardware's name is expected after wlan0, while the other two adapters are shown by their
    // interface names alone.
    QCOMPARE(descriptions(list),
             (QStringList{QStringLiteral("wlan0 - Intel Corporation Wi-Fi 6 AX200"),
                          QStringLiteral("eth0"), QStringLiteral("enp3s0")}));
}

// The index is the place in the interface order checked above: 0 is wlan0, 1 is eth0 and 2 is
// enp3s0.
void TestAdapterReader::officeRecords_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("mac");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("gateway");
    QTest::addColumn<quint32>("dhcp");
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("wins1");
    QTest::addColumn<QString>("wins2");
    QTest::addColumn<qint32>("obtained");
    QTest::addColumn<qint32>("expires");
    // The lease starts when its file was written and lasts a day: 1173777900 + 32400 = 1173810300,
    // and 86400 more is 1173896700. The casts are needed because the constant has 64 bits and the
    // column is a qint32.
    QTest::newRow("wlan0: networkd lease wins over an old dhclient one, first of two addresses")
        << 0 << QStringLiteral("00-1A-2B-3C-4D-5E") << QStringLiteral("192.168.1.23")
        << QStringLiteral("255.255.255.0") << QStringLiteral("192.168.1.1") << 1u
        << QStringLiteral("192.168.1.254") << QString() << QString()
        << qint32(NetworkdWritten + Tokyo) << qint32(NetworkdWritten + 86400 + Tokyo);
    QTest::newRow("eth0: no address, a lease for an address it no longer has is not its lease")
        << 1 << QStringLiteral("02-00-0A-0B-0C-0D") << QStringLiteral("0.0.0.0")
        << QStringLiteral("0.0.0.0") << QStringLiteral("0.0.0.0") << 0u << QString() << QString()
        << QString() << 0 << 0;
    // The lease runs for an hour, from 1173774300 to 1173777900 in UTC, and both ends are moved by
    // 32400 seconds to the Tokyo clock.
    QTest::newRow("enp3s0: last dhclient lease, WINS servers, gateway of lowest metric")
        << 2 << QStringLiteral("52-54-00-AB-CD-EF") << QStringLiteral("172.20.0.50")
        << QStringLiteral("255.255.0.0") << QStringLiteral("172.20.0.1") << 1u
        << QStringLiteral("172.20.0.1") << QStringLiteral("172.20.0.5")
        << QStringLiteral("172.20.0.6") << 1173774300 + Tokyo << 1173777900 + Tokyo;
}

void TestAdapterReader::officeRecords()
{
    QFETCH(int, index);
    const AdapterList list = readOffice();
    // Stops the test before the index is used on a list that came back too short.
    QCOMPARE(list.size(), 3);
    const AdapterRecord &r = list[index];
    QCOMPARE(r.AddressLength, 6u);
    QTEST(Format_MAC_Address(r.Address, r.AddressLength), "mac");
    QTEST(r.IpAddressList.IpAddress, "ip");
    QTEST(r.IpAddressList.IpMask, "mask");
    QTEST(r.GatewayList.IpAddress, "gateway");
    QTEST(r.DhcpEnabled, "dhcp");
    QTEST(r.DhcpServer.IpAddress, "server");
    QTEST(r.PrimaryWinsServer.IpAddress, "wins1");
    QTEST(r.SecondaryWinsServer.IpAddress, "wins2");
    QTEST(r.LeaseObtained, "obtained");
    QTEST(r.LeaseExpires, "expires");
}

// Two kinds of lease file in one tree: eth0 has one from NetworkManager's internal client, whose
// start is the time of the file, and eth1 has one from dhclient with its times in the text.
void TestAdapterReader::networkManagerLeases()
{
    const QString root = m_temp.filePath(QStringLiteral("manager"));
    copyTree(FixtureRoot + QStringLiteral("manager"), root);
    const QString internal =
        root +
        QStringLiteral(
            "/var/lib/NetworkManager/internal-6f9a2d4e-1b2c-4d5e-8f90-a1b2c3d4e5f6-eth0.lease");
    // A file time of 0 is a real start and must not be taken for a missing one: it becomes 32400
    // on the Tokyo clock.
    setWritten(internal, 0); // obtained at the very start of the count
    LinuxAdapterSource source(root, [] {
        return Ipv4AddressTable{
            {QStringLiteral("eth0"),
             {{QStringLiteral("192.168.50.10"), QStringLiteral("255.255.255.0")}}},
            {QStringLiteral("eth1"),
             {{QStringLiteral("10.20.30.40"), QStringLiteral("255.255.255.0")}}}};
    });
    const AdapterReading reading = source.readAdapters();
    QCOMPARE(reading.result, AdapterResult::Success);
    QCOMPARE(descriptions(reading.records),
             (QStringList{QStringLiteral("eth0"), QStringLiteral("eth1")}));

    const AdapterRecord &internalClient = reading.records[0];
    QCOMPARE(internalClient.DhcpEnabled, 1u);
    QCOMPARE(internalClient.DhcpServer.IpAddress, QStringLiteral("192.168.50.1"));
    QCOMPARE(Format_Lease_Time(internalClient.LeaseObtained),
             QStringLiteral("1970/01/01 09:00:00")); // 00:00 UTC on a Tokyo clock
    // Two hours after the start, so the lease time counts from the time of the file.
    QCOMPARE(Format_Lease_Time(internalClient.LeaseExpires), QStringLiteral("1970/01/01 11:00:00"));
    QCOMPARE(internalClient.GatewayList.IpAddress, QStringLiteral("0.0.0.0")); // no routing table

    const AdapterRecord &dhclient = reading.records[1];
    QCOMPARE(dhclient.DhcpEnabled, 1u);
    QCOMPARE(dhclient.DhcpServer.IpAddress, QStringLiteral("10.20.30.1"));
    QCOMPARE(dhclient.PrimaryWinsServer.IpAddress, QStringLiteral("10.20.30.2"));
    QCOMPARE(dhclient.SecondaryWinsServer.IpAddress, QStringLiteral("10.20.30.3"));
    QCOMPARE(Format_Lease_Time(dhclient.LeaseObtained), QStringLiteral("2007/03/13 18:25:00"));
    QCOMPARE(Format_Lease_Time(dhclient.LeaseExpires), QStringLiteral("2007/03/14 18:25:00"));
}

void TestAdapterReader::missingOrBrokenLeaseSourcesLeaveFieldsEmpty_data()
{
    QTest::addColumn<bool>("garble");
    QTest::newRow("no lease folders at all") << false;
    QTest::newRow("garbage in every lease file") << true;
}

// Leases add to a record but do not decide whether there is one: without a readable lease the same
// three adapters are expected, with DHCP off, empty servers and both times 0.
void TestAdapterReader::missingOrBrokenLeaseSourcesLeaveFieldsEmpty()
{
    QFETCH(bool, garble);
    const AdapterList list = readOffice([garble](const QString &root) {
        const QStringList leaseFiles{QStringLiteral("/run/systemd/netif/leases/2"),
                                     QStringLiteral("/var/lib/dhcp/dhclient.enp3s0.leases"),
                                     QStringLiteral("/var/lib/dhcp/dhclient.leases")};
        for (const QString &file : leaseFiles) {
            if (garble) {
                QFile out(root + file);
                QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
                // Unpaired braces, a key parted from its equals sign, a NUL and bytes that are not
                // valid UTF-8.
                static const char garbage[] = "}}}; lease { { ADDRESS\n=\0\xff\xfe lease }";
                // The size of the array less its closing NUL; a length found by searching for the
                // first NUL would cut the text off in the middle.
                out.write(garbage, sizeof garbage - 1);
            } else {
                QVERIFY(QFile::remove(root + file));
            }
        }
        // Goes beyond the missing files: the folders that held them are gone as well. The removals
        // above also prove that the fixture did contain the three files.
        if (!garble) {
            QVERIFY(QDir(root + QStringLiteral("/run")).removeRecursively());
            QVERIFY(QDir(root + QStringLiteral("/var")).removeRecursively());
        }
    });
    QCOMPARE(list.size(), 3);
    for (const AdapterRecord &r : list) {
        QCOMPARE(r.DhcpEnabled, 0u);
        QCOMPARE(r.DhcpServer.IpAddress, QString());
        QCOMPARE(r.PrimaryWinsServer.IpAddress, QString());
        QCOMPARE(r.SecondaryWinsServer.IpAddress, QString());
        QCOMPARE(r.LeaseObtained, 0);
        QCOMPARE(r.LeaseExpires, 0);
    }
    // The address comes from the lookup function and the gateway from the routing table, so both
    // outlast the loss of the leases.
    QCOMPARE(list[0].IpAddressList.IpAddress, QStringLiteral("192.168.1.23"));
    QCOMPARE(list[2].GatewayList.IpAddress, QStringLiteral("172.20.0.1"));
}

// The fixture is read in place, since nothing in it is changed. The loopback has an address and
// still does not count as an adapter.
void TestAdapterReader::onlyLoopbackIsNoAdapters()
{
    LinuxAdapterSource source(FixtureRoot + QStringLiteral("loopback-only"), [] {
        return Ipv4AddressTable{
            {QStringLiteral("lo"), {{QStringLiteral("127.0.0.1"), QStringLiteral("255.0.0.0")}}}};
    });
    QCOMPARE(source.readAdapters().result, AdapterResult::NoData);
    AdapterList list;
    // The same tree seen one level up: NoData from the source becomes the outcome that has a
    // message for the user.
    QCOMPARE(Read_Adapters(source, list), AdapterOutcome::NoAdapters);
    QVERIFY(list.isEmpty());
    QCOMPARE(Adapter_Outcome_Message(AdapterOutcome::NoAdapters),
             QStringLiteral("ネットワーク情報が存在しません。　"));
}

// A missing interface folder is kept apart from one without usable adapters: this gives
// NotSupported, the loopback-only tree NoData.
void TestAdapterReader::noInterfaceFolderIsNotSupported()
{
    LinuxAdapterSource source(m_temp.filePath(QStringLiteral("no-such-root")), {});
    QCOMPARE(source.readAdapters().result, AdapterResult::NotSupported);
}

void TestAdapterReader::longHardwareAddressShowsEightBytes()
{
    LinuxAdapterSource source(FixtureRoot + QStringLiteral("long-address"), {});
    const AdapterReading reading = source.readAdapters();
    QCOMPARE(reading.result, AdapterResult::Success);
    QCOMPARE(reading.records.size(), 1);
    const AdapterRecord &r = reading.records[0];
    QCOMPARE(r.Description, QStringLiteral("ib0"));
    // The record itself is already cut to eight bytes with a matching length, so the limit in the
    // formatter is not what is tested here.
    QCOMPARE(r.AddressLength, 8u);
    QCOMPARE(Format_MAC_Address(r.Address, r.AddressLength),
             QStringLiteral("80-00-02-08-FE-80-00-00"));
    QCOMPARE(r.IpAddressList.IpAddress, QStringLiteral("0.0.0.0")); // no address lookup given
}

// No GUI application is needed, as the message boxes are scripted; the test runs without a
// display.
QTEST_GUILESS_MAIN(TestAdapterReader)
#include "tst_adapterreader.moc"
