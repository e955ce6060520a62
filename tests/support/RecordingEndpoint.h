// A datagram endpoint for tests: records what each send would put on the wire, and fails the
// calls it is told to fail.
//
//   RecordingEndpoint endpoint;
//   endpoint.failSend(2, WakeError::NoRoute); // the second SendData returns 6, records nothing
//   ... run the command ...
//   endpoint.sent()  -> {host, port, bytes} of every successful send, in order
//
// Host and port are the texts last set when SendData was called.
#pragma once

#include "wake/DatagramEndpoint.h"

#include <QByteArray>
#include <QList>
#include <QString>

class RecordingEndpoint final : public DatagramEndpoint
{
public:
    struct Datagram
    {
        QString host;
        QString port;
        QByteArray bytes;
    };

    int SetRemoteHost(const QString &host) override;
    int SetRemotePort(const QString &port) override;
    int SendData(const QByteArray &datagram) override;

    // The n-th call of SendData (counted from 1 over the endpoint's life) returns error.
    void failSend(int n, int error)
    {
        m_failSendAt = n;
        m_failSendError = error;
    }
    // Every SetRemoteHost / SetRemotePort call returns error (0 again to stop failing).
    void failHost(int error) { m_failHostError = error; }
    void failPort(int error) { m_failPortError = error; }

    const QList<Datagram> &sent() const { return m_sent; }
    int sendCalls() const { return m_sendCalls; }
    void clear() { m_sent.clear(); }

private:
    QString m_host;
    QString m_port;
    QList<Datagram> m_sent;
    int m_sendCalls = 0;
    int m_failSendAt = 0;
    int m_failSendError = 0;
    int m_failHostError = 0;
    int m_failPortError = 0;
};
