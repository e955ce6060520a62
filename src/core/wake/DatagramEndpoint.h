// The UDP endpoint the wake-up commands send through. The main window holds one, created once;
// the program uses UdpDatagramEndpoint, tests a recording one.
#pragma once

#include <QByteArray>
#include <QString>

class DatagramEndpoint
{
public:
    virtual ~DatagramEndpoint() = default;
    // Each returns 0 on success, or the number of the failure ("エラー" + number).
    virtual int SetRemoteHost(const QString &host) = 0;
    virtual int SetRemotePort(const QString &port) = 0;
    virtual int SendData(const QByteArray &datagram) = 0;
};
