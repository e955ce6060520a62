// A datagram endpoint for tests: records what each send would put on the wire and which
// interface it would leave by, and fails the calls it is told to fail.
//
//   RecordingEndpoint endpoint;
//   endpoint.setInterfaces({u"eth0"_s, u"wlan0"_s}); // none by default: the routing table's way
//   endpoint.failSend(2, WakeError::NoRoute); // the second SendData returns 6, records nothing
//   endpoint.refuseVia(u"wlan0"_s);           // every send out of wlan0 returns 5
//   ... run the command ...
//   endpoint.sent()  -> {host, port, bytes, via} of every successful send, in order
//
// Host and port are the texts last set when SendData was called; via is the name of the
// interface it was sent out of, empty for the routing table's choice.
#pragma once

#include "wake/DatagramEndpoint.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class RecordingEndpoint final : public DatagramEndpoint
{
public:
    struct Datagram
    {
        QString host;
        QString port;
        QByteArray bytes;
        QString via;
    };

    int ListInterfaces(QList<BroadcastInterface> &interfaces) override;
    int SetRemoteHost(const QString &host) override;
    int SetRemotePort(const QString &port) override;
    int SendData(const QByteArray &datagram, const BroadcastInterface &via) override;

    // The broadcast networks ListInterfaces reports, in this order (indexes 1, 2, ...).
    void setInterfaces(const QStringList &names) { m_interfaces = names; }
    // Every ListInterfaces call returns error (0 again to stop failing).
    void failList(int error) { m_failListError = error; }
    // The n-th call of SendData (counted from 1 over the endpoint's life) returns error.
    void failSend(int n, int error)
    {
        m_failSendAt = n;
        m_failSendError = error;
    }
    // From the n-th call of SendData on (counted from 1), every send out of the interface named
    // via is refused (WakeError::SendRefused), as a firewall rule on that interface does.
    void refuseVia(const QString &via, int fromCall = 1) { m_refusedVia.insert(via, fromCall); }
    // Every SetRemoteHost / SetRemotePort call returns error (0 again to stop failing).
    void failHost(int error) { m_failHostError = error; }
    void failPort(int error) { m_failPortError = error; }

    const QList<Datagram> &sent() const { return m_sent; }
    int sendCalls() const { return m_sendCalls; }
    int listCalls() const { return m_listCalls; }
    void clear() { m_sent.clear(); }

private:
    QString m_host;
    QString m_port;
    QStringList m_interfaces;
    QList<Datagram> m_sent;
    QHash<QString, int> m_refusedVia;
    int m_sendCalls = 0;
    int m_listCalls = 0;
    int m_failListError = 0;
    int m_failSendAt = 0;
    int m_failSendError = 0;
    int m_failHostError = 0;
    int m_failPortError = 0;
};
