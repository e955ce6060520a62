// The real adapter source on interfaces of our own: the test moves into a network namespace
// and a mount namespace of its own (root only), makes a veth pair there with addresses and a
// default route, mounts a sysfs that shows that namespace, and reads it with the source the
// program uses. Nothing of it is visible outside this process.
#include "netinfo/AdapterTexts.h"
#include "netinfo/LinuxAdapterSource.h"

#include <QProcess>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <net/if.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

class TestNetnsAdapters : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void readsTheNamespacesInterfaces();

private:
    bool run(const QStringList &arguments);
};

bool TestNetnsAdapters::run(const QStringList &arguments)
{
    QProcess ip;
    ip.start(QStringLiteral("ip"), arguments);
    if (!ip.waitForFinished() || ip.exitStatus() != QProcess::NormalExit || ip.exitCode() != 0) {
        qWarning() << "ip" << arguments << ip.readAllStandardError();
        return false;
    }
    return true;
}

void TestNetnsAdapters::initTestCase()
{
    if (geteuid() != 0)
        QSKIP("needs root for network and mount namespaces (run make test as root or with sudo)");
    if (QStandardPaths::findExecutable(QStringLiteral("ip")).isEmpty())
        QSKIP("the ip tool (iproute2) is not installed");
    if (unshare(CLONE_NEWNET | CLONE_NEWNS) != 0)
        QSKIP(qPrintable(QStringLiteral("unshare(CLONE_NEWNET|CLONE_NEWNS) not permitted: %1")
                             .arg(QString::fromLocal8Bit(strerror(errno)))));
    // Our mounts must not reach the rest of the system: make every mount private first.
    QVERIFY2(mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0, strerror(errno));
    // sysfs shows the network namespace of whoever mounted it; /run gets an empty tmpfs so
    // that the only DHCP lease the source finds is the one this test writes.
    QVERIFY2(mount("sysfs", "/sys", "sysfs", 0, nullptr) == 0, strerror(errno));
    QVERIFY2(mount("tmpfs", "/run", "tmpfs", 0, nullptr) == 0, strerror(errno));

    QVERIFY(run({"link", "add", "kvb", "type", "veth", "peer", "name", "kva"}));
    QVERIFY(run({"link", "set", "kvb", "address", "02:00:00:00:00:0b"}));
    QVERIFY(run({"link", "set", "kva", "address", "02:00:00:00:00:0a"}));
    QVERIFY(run({"addr", "add", "10.77.0.1/24", "dev", "kva"}));
    QVERIFY(run({"addr", "add", "10.77.0.9/24", "dev", "kva"}));
    QVERIFY(run({"link", "set", "kva", "up"}));
    QVERIFY(run({"link", "set", "kvb", "up"}));
    QVERIFY(run({"route", "add", "default", "via", "10.77.0.254", "dev", "kva"}));

    // networkd's lease of kva, as it would write it.
    const int kva = int(if_nametoindex("kva"));
    QVERIFY(kva > 0);
    QVERIFY(QDir().mkpath(QStringLiteral("/run/systemd/netif/leases")));
    QFile lease(QStringLiteral("/run/systemd/netif/leases/%1").arg(kva));
    QVERIFY(lease.open(QIODevice::WriteOnly));
    lease.write("ADDRESS=10.77.0.1\nSERVER_ADDRESS=10.77.0.254\nLIFETIME=600\n");
}

void TestNetnsAdapters::readsTheNamespacesInterfaces()
{
    LinuxAdapterSource source; // the program's own: root "/", the kernel's addresses
    const AdapterReading reading = source.readAdapters();
    QCOMPARE(reading.result, AdapterResult::Success);

    // The kernel's interface order, asked over netlink rather than of sysfs.
    const QStringList expected = if_nametoindex("kva") < if_nametoindex("kvb")
                                     ? QStringList{QStringLiteral("kva"), QStringLiteral("kvb")}
                                     : QStringList{QStringLiteral("kvb"), QStringLiteral("kva")};
    QStringList names;
    for (const AdapterRecord &record : reading.records)
        names.append(record.Description);
    QCOMPARE(names, expected); // the namespace's own loopback is left out

    const AdapterRecord &a = reading.records[expected.indexOf(QStringLiteral("kva"))];
    QCOMPARE(Format_MAC_Address(a.Address, a.AddressLength), QStringLiteral("02-00-00-00-00-0A"));
    QCOMPARE(a.IpAddressList.IpAddress, QStringLiteral("10.77.0.1"));
    QCOMPARE(a.IpAddressList.IpMask, QStringLiteral("255.255.255.0"));
    QCOMPARE(a.GatewayList.IpAddress, QStringLiteral("10.77.0.254"));
    QCOMPARE(a.DhcpEnabled, 1u);
    QCOMPARE(a.DhcpServer.IpAddress, QStringLiteral("10.77.0.254"));
    QCOMPARE(a.LeaseExpires - a.LeaseObtained, 600);

    const AdapterRecord &b = reading.records[expected.indexOf(QStringLiteral("kvb"))];
    QCOMPARE(Format_MAC_Address(b.Address, b.AddressLength), QStringLiteral("02-00-00-00-00-0B"));
    QCOMPARE(b.IpAddressList.IpAddress, QStringLiteral("0.0.0.0"));
    QCOMPARE(b.GatewayList.IpAddress, QStringLiteral("0.0.0.0"));
    QCOMPARE(b.DhcpEnabled, 0u);
}

QTEST_GUILESS_MAIN(TestNetnsAdapters)
#include "tst_netnsadapters.moc"
