// MAC addresses as people write them on a command line, and as the command line prints them.
#pragma once

#include "presence/PresenceTypes.h" // Mac_Text: 00-1A-2B-3C-4D-5E, as the window shows it
#include "wake/MagicPacket.h"

#include <QString>

#include <optional>

// Six pairs of hexadecimal digits in any of the usual forms, letters in either case:
// 00:1a:2b:3c:4d:5e, 00-1A-2B-3C-4D-5E (a single digit per part allowed), 001a2b3c4d5e and
// 001a.2b3c.4d5e. Anything else has no value.
std::optional<MacAddress> Mac_From_Text(const QString &text);

// Whether the text has the shape of one of those forms with any letters or digits in it
// (00:1a:2b:3c:4d:5G): a target meant as an address, not as a name.
bool Looks_Like_Mac(const QString &text);

// The six octet texts of a slot for the list: the address as above when they make one, the
// texts as typed joined by "-" when they do not, and empty when all six are empty.
QString Octets_Text(const std::array<QString, OctetCount> &octets);
