// The Wake-on-LAN magic packet: six bytes 0xFF, then the MAC address 16 times.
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

    MagicPacket();
    void Fill(const MacAddress &mac);
    const QByteArray &data() const { return m_bytes; }

private:
    QByteArray m_bytes;
};
