// The program's datagram endpoint: one UDP socket bound once to any local port, allowed to send
// to the limited-broadcast address. The main window makes one and keeps it.
//
// Each datagram chooses its interface by itself (IP_PKTINFO naming the interface and its
// address): that needs no privileges, unlike binding the socket to a device, and the one socket
// serves every network.
#pragma once

#include "wake/DatagramEndpoint.h"

class UdpDatagramEndpoint final : public DatagramEndpoint
{
public:
    UdpDatagramEndpoint();
    ~UdpDatagramEndpoint() override;
    UdpDatagramEndpoint(const UdpDatagramEndpoint &) = delete;
    UdpDatagramEndpoint &operator=(const UdpDatagramEndpoint &) = delete;

    int ListInterfaces(QList<BroadcastInterface> &interfaces) override;
    int SetRemoteHost(const QString &host) override;
    int SetRemotePort(const QString &port) override;
    // One datagram with all of the bytes, or a failure number; never success for a refused send.
    int SendData(const QByteArray &datagram, const BroadcastInterface &via) override;

private:
    // Opens, binds to any local port and permits broadcasting; false when that is impossible.
    bool open();

    int m_socket = -1;  // bound, with broadcasting permitted
    quint32 m_host = 0; // network byte order
    bool m_hostSet = false;
    quint16 m_port = 0; // 0: not set
};
