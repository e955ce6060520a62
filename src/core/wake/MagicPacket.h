// The Wake-on-LAN magic packet: six bytes 0xFF, then the MAC address 16 times, then the six
// octets of a SecureOn password where the computer has one.
#pragma once

#include "roster/MacAddress.h"

#include <QByteArray>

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

    // The MAC a datagram wakes when it is a magic packet of either form (102 bytes, or 108 with
    // a password); none for anything else.
    static std::optional<MacAddress> Mac_Of(const QByteArray &datagram);

private:
    QByteArray m_bytes;
};
