#include "presence/WakeWatch.h"

#include "roster/HostRoster.h"
#include "system/Clock.h"
#include "wake/MagicPacket.h"
#include "wake/WakeErrors.h"

#include <algorithm>
#include <cstring>

WakeWatch::WakeWatch(DatagramEndpoint &endpoint, const Clock &clock)
    : m_endpoint(endpoint), m_clock(clock)
{}

int WakeWatch::ListInterfaces(QList<BroadcastInterface> &interfaces)
{
    return m_endpoint.ListInterfaces(interfaces);
}

int WakeWatch::SetRemoteHost(const QString &host)
{
    return m_endpoint.SetRemoteHost(host);
}

int WakeWatch::SetRemotePort(const QString &port)
{
    return m_endpoint.SetRemotePort(port);
}

int WakeWatch::SendData(const QByteArray &datagram, const BroadcastInterface &via)
{
    const int error = m_endpoint.SendData(datagram, via);
    if (error == WakeError::None && datagram.size() == MagicPacket::Size) {
        MacAddress mac{};
        std::memcpy(mac.data(), datagram.constData() + MagicPacket::HeaderSize, mac.size());
        const bool noted = std::any_of(m_sent.begin(), m_sent.end(),
                                       [&mac](const auto &sent) { return sent.first == mac; });
        if (!noted)
            m_sent.append({mac, m_clock.now()});
    }
    return error;
}

QList<WokenSlot> WakeWatch::wokenSlots(const HostRoster &roster, int first, int last) const
{
    QList<WokenSlot> woken;
    for (int i = first; i <= last; ++i) {
        if (roster.Slot(i).check != 1)
            continue;
        const SlotQuery query = Slot_Query(roster, i);
        if (!query.mac)
            continue;
        for (const auto &[mac, at] : m_sent) {
            if (mac == *query.mac) {
                woken.append({query, at});
                break;
            }
        }
    }
    return woken;
}

SlotQuery Slot_Query(const HostRoster &roster, int slot)
{
    const HostSlot &s = roster.Slot(slot);
    return {slot, s.name, Mac_From_Octets(s.octets)};
}

QList<SlotQuery> Filled_Slot_Queries(const HostRoster &roster)
{
    QList<SlotQuery> queries;
    for (int i = 0; i < SlotCount; ++i) {
        const HostSlot &s = roster.Slot(i);
        const bool typed = !s.name.trimmed().isEmpty() ||
                           std::any_of(s.octets.begin(), s.octets.end(),
                                       [](const QString &o) { return !o.isEmpty(); });
        if (typed)
            queries.append(Slot_Query(roster, i));
    }
    return queries;
}
