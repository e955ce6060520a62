// Which computers a wake-up command reached: the endpoint the command sends through, watched.
// Every datagram goes on unchanged to the real endpoint; each magic packet that went out (either
// form, to any destination: the local broadcast, a directed broadcast, unicast, IPv6), or that a
// computer over there sent for the command, is noted with the MAC address it carries and when,
// so that the command can confirm those wake-ups whatever the sender decided to send or leave
// out. A window that does not wait for the command's end follows the computers as they are sent.
#pragma once

#include "presence/PresenceBoard.h"
#include "wake/DatagramEndpoint.h"

#include <functional>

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
    void Relayed(const QByteArray &datagram) override;

    // The slots first..last whose MAC a datagram carried, with the time of its first one.
    QList<WokenSlot> wokenSlots(const HostRoster &roster, int first, int last) const;

    // From now on each of the queries is told to woken as the first packet with its MAC goes out
    // (or was noted already), once.
    using Woken = std::function<void(const WokenSlot &woken)>;
    void follow(const QList<SlotQuery> &queries, Woken woken);

private:
    void note(const QByteArray &datagram);

    DatagramEndpoint &m_endpoint;
    const Clock &m_clock;
    QList<QPair<MacAddress, QDateTime>> m_sent;
    QList<SlotQuery> m_followed; // not yet sent
    Woken m_woken;
};

// A slot as the presence check needs it: its name, the address its reach gives and, when the six
// octets make one, its MAC.
SlotQuery Slot_Query(const HostRoster &roster, int slot);
// The slots with a name or any octet typed, in slot order.
QList<SlotQuery> Filled_Slot_Queries(const HostRoster &roster);
// The ticked slots of first..last whose octets make a MAC: those a wake-up command can reach.
QList<SlotQuery> Ticked_Slot_Queries(const HostRoster &roster, int first, int last);
