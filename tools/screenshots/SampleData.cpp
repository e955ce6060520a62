/*
 * Fills a settings store, an adapter list and a fake network with fixed data, so that screenshots
 * come out the same each time. The slot number ties the parts together: it is the index into
 * Sample_Names(), goes into the keys of the saved settings, and yields each computer's MAC and
 * IPv4 address. Settings and network both take MAC addresses from sampleMac(), so a computer's
 * card answers with the address saved for it, except where a mismatch is wanted. Moving a name
 * therefore means changing the slot numbers in both functions and Sample_Routed_Slot.
 */
#include "SampleData.h"

#include "settings/LoadedSettings.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsTable.h"

#include <QHash>
#include <QStringList>

namespace {
// Locally administered addresses: 02-00-5E-10-<row>-<check digits>.
MacAddress sampleMac(int slot)
{
    // Slot 12 gives 02-00-5E-10-0C-AC. The 02 in the first octet is the bit that marks an address
    // as locally administered.
    return {0x02, 0x00, 0x5E, 0x10, quint8(slot), quint8(0xA0 + slot)};
}
} // namespace

QStringList Sample_Names()
{
    // The position is the slot, so the empty entries matter: they put the second group's names at
    // 10 to 14 and the third's at 20 to 22. 受付 must stay at 3, the value of Sample_Routed_Slot.
    return {
        QStringLiteral("EIGYO-PC01"),
        QStringLiteral("EIGYO-PC02"),
        QStringLiteral("EIGYO-NOTE"),
        QStringLiteral("受付"),
        QString(),
        QString(),
        QString(),
        QString(),
        QString(),
        QString(),
        QStringLiteral("DEV-WS01"),
        QStringLiteral("DEV-WS02"),
        QStringLiteral("DEV-BUILD"),
        QStringLiteral("検証用PC"),
        QStringLiteral("DEV-WS05"),
        QString(),
        QString(),
        QString(),
        QString(),
        QString(),
        QStringLiteral("FILESERVER"),
        QStringLiteral("BACKUP"),
        QStringLiteral("PRINT-SV"),
    };
}

void Write_Sample_Settings(SettingsStore &store)
{
    // The batch lives until the function returns, so every Save below happens while it is open.
    SettingsStore::Batch batch(store);
    const auto config = [&](const QString &key, const QString &value) {
        store.Save(Section::Config, key, value);
    };
    config(QStringLiteral("OptLogo"), QStringLiteral("0"));
    // These four values arm the schedule for 2007/03/14 at 08:30; OptTime holds the hour at index
    // 0 and the minute at index 1.
    config(Key::Of(&LoadedSettings::OptTimer, 0), QStringLiteral("1"));
    config(Key::Of(&LoadedSettings::OptHiduke, 0), QStringLiteral("2007/03/14"));
    config(Key::Of(&LoadedSettings::OptTime, 0), QStringLiteral("08"));
    config(Key::Of(&LoadedSettings::OptTime, 1), QStringLiteral("30"));
    store.Save(Section::Position, QStringLiteral("OptCent"), QStringLiteral("1"));

    const QStringList groups = {QStringLiteral(" 営業部 "), QStringLiteral(" 開発部 "),
                                QStringLiteral(" サーバ室 ")};
    // The list has three names, so GroupCount must not be above 3.
    for (int g = 0; g < GroupCount; ++g)
        store.Save(Section::Computer_Name, Key::Of(&LoadedSettings::OptGroupName, g), groups[g]);

    const QStringList names = Sample_Names();
    const QList<int> ticked = {0, 1, 3, 10, 12, 20, 21};
    for (int i = 0; i < names.size(); ++i) {
        // An empty slot gets no keys at all, and a slot number in ticked has an effect only if
        // that slot has a name.
        if (names[i].isEmpty())
            continue;
        store.Save(Section::Computer_Name, Key::Of(&LoadedSettings::OptCompName, i), names[i]);
        store.Save(Section::Computer_Name, Key::Of(&LoadedSettings::OptCompOn, i),
                   ticked.contains(i) ? QStringLiteral("1") : QStringLiteral("0"));
        const MacAddress mac = sampleMac(i);
        // The key takes the octet first and the slot second. Each octet is saved as two upper-case
        // hexadecimal digits, so 12 becomes 0C; arg() writes lower case, hence toUpper().
        for (int j = 0; j < OctetCount; ++j) {
            store.Save(Section::MAC_Address, Key::Of(&LoadedSettings::OptMAC_Add, j, i),
                       QStringLiteral("%1").arg(mac[j], 2, 16, QLatin1Char('0')).toUpper());
        }
    }
    // 受付 is on the branch's network behind a router: its subnet's broadcast, port 9, twice.
    store.Save(Section::Destination, Key::Of(&LoadedSettings::OptDestAddr, Sample_Routed_Slot),
               QStringLiteral("192.168.20.15/24"));
    store.Save(Section::Destination, Key::Of(&LoadedSettings::OptDestPort, Sample_Routed_Slot),
               QStringLiteral("9"));
    store.Save(Section::Destination, Key::Of(&LoadedSettings::OptDestRepeat, Sample_Routed_Slot),
               QStringLiteral("2"));
}

AdapterList Sample_Adapters()
{
    AdapterRecord wired;
    wired.Description =
        QStringLiteral("eth0 - Intel Corporation 82540EM Gigabit Ethernet Controller");
    wired.Address = {0x02, 0x00, 0x5E, 0x10, 0x00, 0x01};
    wired.AddressLength = 6;
    wired.IpAddressList = {QStringLiteral("192.168.1.23"), QStringLiteral("255.255.255.0")};
    wired.GatewayList.IpAddress = QStringLiteral("192.168.1.1");
    wired.DhcpEnabled = 1;
    wired.DhcpServer.IpAddress = QStringLiteral("192.168.1.254");
    wired.PrimaryWinsServer.IpAddress = QStringLiteral("192.168.1.5");
    wired.SecondaryWinsServer.IpAddress = QStringLiteral("192.168.1.6");
    // Both times are seconds since 1970, and the clock time noted is UTC; a display in local time
    // shows another hour.
    wired.LeaseObtained = 1173777900; // 2007/03/13 09:25:00
    wired.LeaseExpires = 1173864300;  // a day later

    AdapterRecord wireless;
    wireless.Description = QStringLiteral("wlan0");
    wireless.Address = {0x02, 0x00, 0x0A, 0x0B, 0x0C, 0x0D};
    wireless.AddressLength = 6;
    wireless.IpAddressList = {QStringLiteral("10.0.0.5"), QStringLiteral("255.0.0.0")};
    wireless.GatewayList.IpAddress = QStringLiteral("10.0.0.1");
    return {wired, wireless};
}

void Set_Sample_Presence(FakePresence &presence)
{
    // Ipv4 is used as a number here, so adding to the subnet's address counts up its hosts: the
    // local machine is 192.168.10.2. The /24 also covers all the computers below.
    const Ipv4 office = Test_Ipv4("192.168.10.0");
    OnLinkSubnet lan;
    lan.local = office + 2;
    lan.prefix = 24;
    lan.ifindex = 2;
    presence.neighbours.onLink = {lan};
    // Most computers are up, two have only their network card answering (one starting, one
    // behind a firewall), one is off, one's address went to another device; 受付 and the
    // computers not named are not known to the name service.
    using K = Evidence::Kind;
    // Keyed by slot. BACKUP (21) refuses the connection, which still takes a running system to do;
    // the slots in cardOnly, off and moved are left out, so no service answers for them.
    const QHash<int, ProbeAnswer> services = {
        {0, Service_Answer(K::TcpConnected, 445)},  {1, Service_Answer(K::TcpConnected, 3389)},
        {10, Service_Answer(K::TcpConnected, 22)},  {11, Service_Answer(K::TcpConnected, 22)},
        {20, Service_Answer(K::TcpConnected, 445)}, {21, Service_Answer(K::TcpRefused, 445)},
        {22, Service_Answer(K::TcpConnected, 139)},
    };
    const QList<int> cardOnly = {2, 12};
    const int off = 13;
    const int moved = 14;
    const QStringList names = Sample_Names();
    for (int slot = 0; slot < names.size(); ++slot) {
        if (names[slot].isEmpty() || names[slot] == QStringLiteral("受付"))
            continue;
        // Slot 14 gets 192.168.10.34. The name is resolved even for the computer that is off,
        // which sets it apart from one the name service does not know.
        const Ipv4 address = office + 20 + slot;
        presence.resolver.names.insert(names[slot], {address});
        // The address answers with a MAC other than the 02-00-5E-10-0E-AE saved for this slot,
        // which is what shows that another device has it now.
        if (slot == moved) {
            presence.neighbours.answer(address, {0x00, 0x1B, 0x21, 0x3A, 0x4C, 0x5D});
        } else if (slot != off && (services.contains(slot) || cardOnly.contains(slot))) {
            presence.neighbours.answer(address, sampleMac(slot));
        }
        if (services.contains(slot))
            presence.probes.answers.insert(address, services.value(slot));
    }
}
