// The program's datagram endpoint: a UDP socket bound once to any local port, allowed to send to
// the limited-broadcast address. The main window makes one and keeps it.
#pragma once

#include "wake/DatagramEndpoint.h"

#include <QHostAddress>
#include <QUdpSocket>

class UdpDatagramEndpoint final : public DatagramEndpoint
{
public:
    UdpDatagramEndpoint();

    int SetRemoteHost(const QString &host) override;
    int SetRemotePort(const QString &port) override;
    // One datagram with all of the bytes, or a failure number; never success for a refused send.
    int SendData(const QByteArray &datagram) override;

private:
    // Binds to any local port with broadcasting permitted; false when that is impossible.
    bool open();

    QUdpSocket m_socket;
    QHostAddress m_host;
    quint16 m_port = 0;
    bool m_ready = false; // bound, with broadcasting permitted
};
