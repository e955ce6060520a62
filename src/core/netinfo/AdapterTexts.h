// Turning the raw adapter fields into the texts the network information window shows.
#pragma once

#include <QByteArray>
#include <QString>

#include <array>

// Two capital hexadecimal digits per byte, separated by "-"; length 0 gives "". A length above
// the field's 8 bytes shows the 8 bytes there are.
QString Format_MAC_Address(const std::array<quint8, 8> &address, quint32 addressLength);
// The text of a byte field in the system's code page, up to its first NUL (all of it when it
// has none).
QString Ansi_Field_To_Text(const QByteArray &field);
// The date and time the given number of seconds after 1970/01/01 00:00:00, counted without
// any time-zone conversion, as "yyyy/MM/dd HH:mm:ss".
QString Format_Lease_Time(qint32 seconds);
