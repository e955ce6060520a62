#include "wake/WakeSender.h"

#include "feedback/MessageBoxes.h"
#include "roster/HostRoster.h"
#include "wake/DatagramEndpoint.h"
#include "wake/MagicPacket.h"
#include "wake/WakeErrors.h"

#include <algorithm>

WakeSender::WakeSender(const HostRoster &roster, DatagramEndpoint &endpoint, MessageBoxes &boxes,
                       QObject *owner)
    : m_roster(roster), m_endpoint(endpoint), m_boxes(boxes), m_owner(owner)
{}

void WakeSender::MAC_Address_Check(qint16 first, qint16 last, quint8 &found) const
{
    found = 0;
    for (int i = first; i <= last; ++i) {
        const auto &octets = m_roster.Slot(i).octets;
        if (std::none_of(octets.begin(), octets.end(),
                         [](const QString &t) { return t.isEmpty(); })) {
            found = 1;
            return;
        }
    }
}

WakeResult WakeSender::Send_Range(qint16 first, qint16 last)
{
    Q_ASSERT(0 <= first && first <= last && last < SlotCount);

    quint8 found = 0;
    MAC_Address_Check(first, last, found);
    if (found == 0) {
        m_boxes.inform(m_owner, QStringLiteral("「MACｱﾄﾞﾚｽ」 を設定して下さい。　"),
                       QStringLiteral("設定確認"), BoxIcon::Exclamation);
        return {WakeResult::Box::NoAddress};
    }

    // This run's own buffer and list of networks: a run started while one of our boxes is open
    // (the scheduled power-on) makes its own and leaves these alone.
    MagicPacket packet;
    QList<BroadcastInterface> networks;
    bool listed = false;
    for (int i = first; i <= last; ++i) {
        const HostSlot &slot = m_roster.Slot(i);
        if (slot.check != 1)
            continue;
        // All six texts are read before anything of this slot goes out.
        const std::optional<MacAddress> mac = Mac_From_Octets(slot.octets);
        if (!mac)
            return showError(WakeError::OctetNotHex);
        // The networks once per command, when the first datagram is due.
        if (!listed) {
            const int error = m_endpoint.ListInterfaces(networks);
            if (error != WakeError::None)
                return showError(error);
            // No broadcast network at all: the routing table decides, as on a computer with
            // only loopback (which then fails with its number).
            if (networks.isEmpty())
                networks.append(BroadcastInterface{});
            listed = true;
        }
        packet.Fill(*mac);
        for (const BroadcastInterface &via : networks) {
            // Host and port again before every send: a nested run may have used the endpoint.
            int error = m_endpoint.SetRemoteHost(broadcastHost());
            if (error == WakeError::None)
                error = m_endpoint.SetRemotePort(wakePort());
            if (error == WakeError::None)
                error = m_endpoint.SendData(packet.data(), via);
            if (error != WakeError::None)
                return showError(error);
        }
    }
    return {};
}

WakeResult WakeSender::showError(int number)
{
    m_boxes.inform(m_owner, QStringLiteral("エラー") + QString::number(number),
                   QStringLiteral("ｴﾗｰ確認"), BoxIcon::Stop);
    return {WakeResult::Box::Error, number};
}
