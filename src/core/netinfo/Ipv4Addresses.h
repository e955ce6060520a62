// The IPv4 addresses of the network interfaces, asked of the kernel.
#pragma once

#include "netinfo/AdapterRecord.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>

// Interface name -> its IPv4 addresses with their masks, the primary address first.
using Ipv4AddressTable = QHash<QString, QList<AdapterAddress>>;
using Ipv4AddressLookup = std::function<Ipv4AddressTable()>;

// The kernel's table (getifaddrs): it follows the network namespace the process is in.
Ipv4AddressTable Kernel_Ipv4_Addresses();
