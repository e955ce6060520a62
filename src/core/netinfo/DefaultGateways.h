// The default gateway of each interface, read from the kernel's IPv4 routing table as
// /proc/net/route prints it.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

// Interface name -> the gateway of its default route (the one of lowest metric), in dotted
// decimal. Interfaces without a default route through a gateway are not in the table.
QHash<QString, QString> Read_Default_Gateways(const QByteArray &routeTable);
// The dotted-decimal form of an address as the routing table writes it: eight hexadecimal
// digits of the address in the machine's (little-endian) byte order.
QString Route_Table_Address(const QByteArray &hex, bool *ok = nullptr);
