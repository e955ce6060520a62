// The UDP endpoint the wake-up commands send through. The main window holds one, created once;
// the program uses UdpDatagramEndpoint, tests a recording one.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// One local network a broadcast leaves by: an interface that is up and running, not loopback,
// can broadcast and has an IPv4 address. A default-made one (index 0) stands for "whichever
// interface the routing table picks".
struct BroadcastInterface
{
    unsigned index = 0;  // the system's interface index
    QString name;        // "enp3s0", for people reading what was sent
    quint32 address = 0; // its (first) IPv4 address, host byte order: the datagram's source
};

class DatagramEndpoint
{
public:
    virtual ~DatagramEndpoint() = default;
    // Each returns 0 on success, or the number of the failure ("エラー" + number).

    // The local broadcast networks as they are now, in interface-index order; empty when there
    // is none. A command lists them once and sends each datagram out of every one.
    virtual int ListInterfaces(QList<BroadcastInterface> &interfaces) = 0;
    virtual int SetRemoteHost(const QString &host) = 0;
    virtual int SetRemotePort(const QString &port) = 0;
    // One datagram out of the interface via (listed by ListInterfaces, or default-made).
    virtual int SendData(const QByteArray &datagram, const BroadcastInterface &via) = 0;
    // The datagram a computer over there (経由) sent for the command: nothing goes out here. An
    // endpoint that watches what a command sends counts it as sent; the others ignore it.
    virtual void Relayed(const QByteArray &datagram) { (void)datagram; }
};
