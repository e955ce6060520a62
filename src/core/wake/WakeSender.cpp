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
        WakeResult result;
        result.box = WakeResult::Box::NoAddress;
        return result;
    }

    // This run's own buffer and list of networks: a run started while one of our boxes is open
    // (the scheduled power-on) makes its own and leaves these alone.
    MagicPacket packet;
    QList<BroadcastInterface> networks;
    QList<bool> refused; // per network: left out for the rest of the run
    qsizetype working = 0;
    WakeResult result;
    bool listed = false;
    for (int i = first; i <= last; ++i) {
        const HostSlot &slot = m_roster.Slot(i);
        if (slot.check != 1)
            continue;
        // All six texts are read before anything of this slot goes out.
        const std::optional<MacAddress> mac = Mac_From_Octets(slot.octets);
        if (!mac)
            return showError(WakeError::OctetNotHex, result);
        // The networks once per command, when the first datagram is due.
        if (!listed) {
            const int error = m_endpoint.ListInterfaces(networks);
            if (error != WakeError::None)
                return showError(error, result);
            // No broadcast network at all: the routing table decides, as on a computer with
            // only loopback (which then fails with its number).
            if (networks.isEmpty())
                networks.append(BroadcastInterface{});
            refused = QList<bool>(networks.size(), false);
            working = networks.size();
            listed = true;
        }
        packet.Fill(*mac);
        for (qsizetype n = 0; n < networks.size(); ++n) {
            if (refused[n])
                continue;
            // Host and port again before every send: a nested run may have used the endpoint.
            int error = m_endpoint.SetRemoteHost(broadcastHost());
            if (error == WakeError::None)
                error = m_endpoint.SetRemotePort(wakePort());
            if (error == WakeError::None)
                error = m_endpoint.SendData(packet.data(), networks[n]);
            if (error == WakeError::None)
                continue;
            // A network that refuses (a firewall rule on that interface) does not stop the
            // others: it is left out, and told once the last slot is done. The last one left
            // ends the run at once, as a single network does.
            if (error == WakeError::SendRefused) {
                result.refused.append(networks[n].name);
                if (--working > 0) {
                    refused[n] = true;
                    if (result.error == WakeError::None)
                        result.error = error;
                    continue;
                }
            }
            return showError(error, result);
        }
    }
    if (result.error != WakeError::None)
        return showError(result.error, result);
    return result;
}

WakeResult WakeSender::showError(int number, WakeResult result)
{
    m_boxes.inform(m_owner, QStringLiteral("エラー") + QString::number(number),
                   QStringLiteral("ｴﾗｰ確認"), BoxIcon::Stop);
    result.box = WakeResult::Box::Error;
    result.error = number;
    return result;
}
