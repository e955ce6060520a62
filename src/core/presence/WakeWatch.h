// Which computers a wake-up command reached: the endpoint the command sends through, watched.
// Every datagram goes on unchanged to the real endpoint; each one that went out is noted with
// the MAC address it carries and when, so that the command can confirm those wake-ups
// whatever the sender decided to send or leave out.
#pragma once

#include "presence/PresenceBoard.h"
#include "wake/DatagramEndpoint.h"

class Clock;
class HostRoster;

class WakeWatch final : public DatagramEndpoint
{
public:
    WakeWatch(DatagramEndpoint &endpoint, const Clock &clock);

    int ListInterfaces(QList<BroadcastInterface> &interfaces) override;
    int SetRemoteHost(const QString &host) override;
    int SetRemotePort(const QString &port) override;
    int SendData(const QByteArray &datagram, const BroadcastInterface &via) override;

    // The slots first..last whose MAC a datagram carried, with the time of its first one.
    QList<WokenSlot> wokenSlots(const HostRoster &roster, int first, int last) const;

private:
    DatagramEndpoint &m_endpoint;
    const Clock &m_clock;
    QList<QPair<MacAddress, QDateTime>> m_sent;
};

// A slot as the presence check needs it: its name and, when the six octets make one, its MAC.
SlotQuery Slot_Query(const HostRoster &roster, int slot);
// The slots with a name or any octet typed, in slot order.
QList<SlotQuery> Filled_Slot_Queries(const HostRoster &roster);
