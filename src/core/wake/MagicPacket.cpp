/*
 * Writes a wake packet into one reused buffer and reads the address back out of a datagram; both
 * directions use the same layout constants, so what Fill wrote is accepted by Mac_Of.
 */
#include "wake/MagicPacket.h"

MagicPacket::MagicPacket() : m_bytes(Size, '\0') {}

void MagicPacket::Fill(const MacAddress &mac)
{
    Fill(mac, std::nullopt);
}

void MagicPacket::Fill(const MacAddress &mac,
                       const std::optional<std::array<quint8, OctetCount>> &password)
{
    // Without a password a 108-byte buffer shrinks to 102, so no earlier password's octets stay
    // behind.
    m_bytes.resize(password ? SizeWithPassword : Size);
    char *bytes = m_bytes.data(); // detaches from any copy handed to an endpoint earlier
    for (int b = 0; b < HeaderSize; ++b)
        bytes[b] = static_cast<char>(0xFF);
    // Octet 2 of the second repetition (k = 1) lands at 6 + 6 * 1 + 2 = 14.
    for (int k = 0; k < Repetitions; ++k) {
        for (int m = 0; m < OctetCount; ++m)
            bytes[HeaderSize + OctetCount * k + m] = static_cast<char>(mac[m]);
    }
    if (password) {
        for (int m = 0; m < OctetCount; ++m)
            bytes[Size + m] = static_cast<char>((*password)[m]);
    }
}

std::optional<MacAddress> MagicPacket::Mac_Of(const QByteArray &datagram)
{
    if (datagram.size() != Size && datagram.size() != SizeWithPassword)
        return std::nullopt;
    // A plain char may be signed; its 0xFF would then compare as -1.
    const auto byte = [&datagram](int i) {
        return static_cast<quint8>(datagram[i]);
    };
    for (int b = 0; b < HeaderSize; ++b) {
        if (byte(b) != 0xFF)
            return std::nullopt;
    }
    MacAddress mac{};
    for (int m = 0; m < OctetCount; ++m)
        mac[m] = byte(HeaderSize + m);
    for (int k = 1; k < Repetitions; ++k) {
        for (int m = 0; m < OctetCount; ++m) {
            if (byte(HeaderSize + OctetCount * k + m) != mac[m])
                return std::nullopt;
        }
    }
    return mac;
}
