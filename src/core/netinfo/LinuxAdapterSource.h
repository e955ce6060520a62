// The adapters of a Linux system: one record per network interface that has a hardware
// address (loopback left out), in the kernel's interface order.
//
// Where each field comes from, all below a root folder ("/" on a live system, a fixture tree
// in tests):
//   sys/class/net/<if>/{ifindex,type,flags,addr_len,address}   the interface and its MAC
//   run/udev/data/n<ifindex>   the model udev's hardware database names (ID_VENDOR_FROM_DATABASE,
//                              ID_MODEL_FROM_DATABASE), added to the name where present
//   proc/net/route             the default gateway of each interface
//   DHCP lease files (DhcpLeaseFiles)   DHCP on/off, server, WINS servers, lease times
// The IPv4 addresses come from the address lookup (the kernel's, by default).
#pragma once

#include "netinfo/AdapterSource.h"
#include "netinfo/Ipv4Addresses.h"

#include <QString>

class LinuxAdapterSource final : public AdapterSource
{
public:
    explicit LinuxAdapterSource(QString root = QStringLiteral("/"),
                                Ipv4AddressLookup addresses = Kernel_Ipv4_Addresses);
    // Result NotSupported when the system offers no interface folder to read, NoData when it
    // has no adapter, Success with the records otherwise.
    AdapterReading readAdapters() override;

private:
    QString m_root;
    Ipv4AddressLookup m_addresses;
};
