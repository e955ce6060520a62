#include "support/RecordingEndpoint.h"

#include "wake/WakeErrors.h"

int RecordingEndpoint::ListInterfaces(QList<BroadcastInterface> &interfaces)
{
    ++m_listCalls;
    interfaces.clear();
    if (m_failListError != 0)
        return m_failListError;
    for (int n = 0; n < m_interfaces.size(); ++n) {
        // 10.0.n.1, so that each one has an address of its own
        interfaces.append({static_cast<unsigned>(n + 1), m_interfaces[n],
                           0x0A000001u | (static_cast<quint32>(n) << 8)});
    }
    return 0;
}

int RecordingEndpoint::SetRemoteHost(const QString &host)
{
    if (m_failHostError != 0)
        return m_failHostError;
    m_host = host;
    return 0;
}

int RecordingEndpoint::SetRemotePort(const QString &port)
{
    if (m_failPortError != 0)
        return m_failPortError;
    m_port = port;
    return 0;
}

int RecordingEndpoint::SendData(const QByteArray &datagram, const BroadcastInterface &via)
{
    ++m_sendCalls;
    if (m_sendCalls == m_failSendAt)
        return m_failSendError;
    if (const auto refused = m_refusedVia.constFind(via.name);
        refused != m_refusedVia.cend() && m_sendCalls >= *refused)
        return WakeError::SendRefused;
    // A deep copy: what was on the wire stays as it was when the sender reuses its buffer.
    m_sent.append(
        Datagram{m_host, m_port, QByteArray(datagram.constData(), datagram.size()), via.name});
    return 0;
}
