// A MAC address: its value, every spelling the program takes for one and the forms it prints.
// The window's octet boxes, the command line's targets and lists, the sender and the presence
// check all read and write addresses through this file.
#pragma once

#include "settings/LoadedSettings.h"

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

using MacAddress = std::array<quint8, OctetCount>;

// One octet as an octet box holds it: one or two hexadecimal digits, letters in either case
// ("7" -> 0x07, "fe" -> 0xFE). Anything else (empty, a blank, "G", three characters, a sign, a
// full-width digit) has no value.
std::optional<quint8> Octet_Value(QStringView text);

// The six octet texts of a slot read in field order; empty when one of them has no value.
std::optional<MacAddress> Mac_From_Octets(const std::array<QString, OctetCount> &octets);

// An address as people write it, letters in either case: six parts of one or two digits
// joined by ':' or by '-' (00:1a:2b:3c:4d:5e, 0-1A-2B-3C-4D-5E), twelve digits (001a2b3c4d5e)
// or three groups of four joined by '.' (001a.2b3c.4d5e). Anything else, blanks around it
// included, has no value.
std::optional<MacAddress> Mac_From_Text(QStringView text);

// Whether a text that is no address was plainly meant as one: the six parts of those forms
// with other letters in them (00:1a:2b:3c:4d:5G), or hexadecimal digits and separators alone
// in another count (00:1a:2b:3c:4d, 001a2b3c4d5).
bool Looks_Like_Mac(QStringView text);

// "00-1A-2B-3C-4D-5E", the way the program shows an address.
QString Mac_Text(const MacAddress &mac);

// The six octets as the window's octet boxes show them, two upper-case digits each ("0A").
std::array<QString, OctetCount> Octet_Texts(const MacAddress &mac);

// The six octet texts of a slot as one text: the address as Mac_Text writes it when they make
// one, the texts as typed joined by '-' when they do not, and empty when all six are empty.
QString Octets_Text(const std::array<QString, OctetCount> &octets);
