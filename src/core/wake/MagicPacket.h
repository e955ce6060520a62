// The Wake-on-LAN magic packet (six bytes 0xFF, then the MAC address 16 times, then the six
// octets of a SecureOn password where the computer has one) and the reading of an octet text as
// typed in the roster.
#pragma once

#include "settings/LoadedSettings.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>

using MacAddress = std::array<quint8, OctetCount>;

// One or two hexadecimal digits, letters in either case ("7" -> 0x07, "fe" -> 0xFE); anything
// else (empty, a blank, "G", three characters, a sign) has no value.
std::optional<quint8> Octet_Value(QStringView text);

// The six octet texts of a slot read in field order; empty when one of them has no value.
std::optional<MacAddress> Mac_From_Octets(const std::array<QString, OctetCount> &octets);

// One packet buffer, rewritten completely for each address it is filled with.
class MagicPacket
{
public:
    static constexpr int HeaderSize = 6;
    static constexpr int Repetitions = 16;
    static constexpr int Size = HeaderSize + Repetitions * OctetCount; // 102
    static constexpr int SizeWithPassword = Size + OctetCount;         // 108

    MagicPacket();
    void Fill(const MacAddress &mac);
    // The 102 bytes, and the password's six octets after them when there is one.
    void Fill(const MacAddress &mac, const std::optional<std::array<quint8, OctetCount>> &password);
    const QByteArray &data() const { return m_bytes; }

private:
    QByteArray m_bytes;
};
