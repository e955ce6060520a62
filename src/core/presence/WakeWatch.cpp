#include "presence/WakeWatch.h"

#include "roster/HostRoster.h"
#include "system/Clock.h"
#include "wake/MagicPacket.h"
#include "wake/WakeErrors.h"

#include <algorithm>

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
    if (error == WakeError::None)
        note(datagram);
    return error;
}

void WakeWatch::Relayed(const QByteArray &datagram)
{
    note(datagram);
}

void WakeWatch::note(const QByteArray &datagram)
{
    const std::optional<MacAddress> mac = MagicPacket::Mac_Of(datagram);
    if (!mac)
        return;
    const bool noted = std::any_of(m_sent.begin(), m_sent.end(),
                                   [&mac](const auto &sent) { return sent.first == *mac; });
    if (noted)
        return;
    const QDateTime at = m_clock.now();
    m_sent.append({*mac, at});
    // Told after the list is changed: woken may start a run of its own through this watch.
    QList<SlotQuery> reached;
    for (qsizetype i = 0; i < m_followed.size();) {
        if (m_followed[i].mac == *mac)
            reached.append(m_followed.takeAt(i));
        else
            ++i;
    }
    for (const SlotQuery &query : reached)
        m_woken({query, at});
}

void WakeWatch::follow(const QList<SlotQuery> &queries, Woken woken)
{
    m_woken = std::move(woken);
    m_followed.clear();
    for (const SlotQuery &query : queries) {
        const auto sent = std::find_if(m_sent.begin(), m_sent.end(),
                                       [&query](const auto &s) { return s.first == query.mac; });
        if (sent != m_sent.end())
            m_woken({query, sent->second});
        else if (query.mac)
            m_followed.append(query);
    }
}

QList<WokenSlot> WakeWatch::wokenSlots(const HostRoster &roster, int first, int last) const
{
    QList<WokenSlot> woken;
    for (const SlotQuery &query : Ticked_Slot_Queries(roster, first, last)) {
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
    const ReachReading &reach = roster.Reach(slot);
    return {slot, s.name, Mac_From_Octets(s.octets),
            reach.ok() ? Computer_Address(reach.reach.destination) : QString()};
}

QList<SlotQuery> Ticked_Slot_Queries(const HostRoster &roster, int first, int last)
{
    QList<SlotQuery> queries;
    for (int i = first; i <= last; ++i) {
        if (roster.Slot(i).check != 1)
            continue;
        const SlotQuery query = Slot_Query(roster, i);
        if (query.mac)
            queries.append(query);
    }
    return queries;
}

QList<SlotQuery> Filled_Slot_Queries(const HostRoster &roster)
{
    QList<SlotQuery> queries;
    for (int i = 0; i < SlotCount; ++i) {
        const HostSlot &s = roster.Slot(i);
        // Spaces alone are no name, yet one typed octet is enough, so a query may come without a
        // usable name or MAC.
        const bool typed = !s.name.trimmed().isEmpty() ||
                           std::any_of(s.octets.begin(), s.octets.end(),
                                       [](const QString &o) { return !o.isEmpty(); });
        if (typed)
            queries.append(Slot_Query(roster, i));
    }
    return queries;
}
