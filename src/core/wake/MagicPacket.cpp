#include "wake/MagicPacket.h"

#include "system/HexDigits.h"

std::optional<quint8> Octet_Value(QStringView text)
{
    if (text.isEmpty() || text.size() > 2)
        return std::nullopt;
    int value = 0;
    for (QChar c : text) {
        const int digit = Hex_Digit_Value(c.unicode());
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + digit;
    }
    return static_cast<quint8>(value);
}

std::optional<MacAddress> Mac_From_Octets(const std::array<QString, OctetCount> &octets)
{
    MacAddress mac{};
    for (int m = 0; m < OctetCount; ++m) {
        const std::optional<quint8> value = Octet_Value(octets[m]);
        if (!value)
            return std::nullopt;
        mac[m] = *value;
    }
    return mac;
}

MagicPacket::MagicPacket() : m_bytes(Size, '\0') {}

void MagicPacket::Fill(const MacAddress &mac)
{
    Fill(mac, std::nullopt);
}

void MagicPacket::Fill(const MacAddress &mac,
                       const std::optional<std::array<quint8, OctetCount>> &password)
{
    m_bytes.resize(password ? SizeWithPassword : Size);
    char *bytes = m_bytes.data(); // detaches from any copy handed to an endpoint earlier
    for (int b = 0; b < HeaderSize; ++b)
        bytes[b] = static_cast<char>(0xFF);
    for (int k = 0; k < Repetitions; ++k) {
        for (int m = 0; m < OctetCount; ++m)
            bytes[HeaderSize + OctetCount * k + m] = static_cast<char>(mac[m]);
    }
    if (password) {
        for (int m = 0; m < OctetCount; ++m)
            bytes[Size + m] = static_cast<char>((*password)[m]);
    }
}
