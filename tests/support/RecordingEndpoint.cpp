#include "support/RecordingEndpoint.h"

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

int RecordingEndpoint::SendData(const QByteArray &datagram)
{
    ++m_sendCalls;
    if (m_sendCalls == m_failSendAt)
        return m_failSendError;
    // A deep copy: what was on the wire stays as it was when the sender reuses its buffer.
    m_sent.append(Datagram{m_host, m_port, QByteArray(datagram.constData(), datagram.size())});
    return 0;
}
