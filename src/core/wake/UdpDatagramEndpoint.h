// The program's datagram endpoint: one UDP socket bound once to any local port, allowed to send
// to the limited-broadcast address. The main window makes one and keeps it.
//
// Each datagram chooses its interface by itself (IP_PKTINFO naming the interface and its
// address): that needs no privileges, unlike binding the socket to a device, and the one socket
// serves every network.
//
// The remote host is a dotted IPv4 address, or an IPv6 address (a second socket, made at the
// first IPv6 send) whose interface follows a '%': "fe80::15%eth0", "ff02::1%eth0". A link-local
// or multicast IPv6 address needs it; the interface chooses the link, so `via` does not count.
#pragma once

#include "wake/DatagramEndpoint.h"

#include <netinet/in.h>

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
    bool openIpv6();
    int setIpv6Host(const QString &host);
    // The index of the interface of that name, 0 when there is none.
    unsigned interfaceIndex(const QByteArray &name);

    int m_socket = -1;  // bound, with broadcasting permitted
    int m_socket6 = -1; // IPv6, bound to any local port
    quint32 m_host = 0; // network byte order
    bool m_hostSet = false;
    bool m_ipv6 = false; // the host set is m_host6
    in6_addr m_host6{};
    unsigned m_scope = 0; // the interface of an IPv6 host, 0 for none
    quint16 m_port = 0;   // 0: not set
};
