#include "wake/MagicPacket.h"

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
