// The endpoint the command line's wake-up sends through: the program's own, with a note of the
// networks each datagram left by, so that each computer's line can name them. In a dry run it
// lists the networks as ever and sends nothing.
#pragma once

#include "wake/DatagramEndpoint.h"

#include <QStringList>

class ReportingEndpoint final : public DatagramEndpoint
{
public:
    ReportingEndpoint(DatagramEndpoint &real, bool dryRun) : m_real(real), m_dryRun(dryRun) {}

    int ListInterfaces(QList<BroadcastInterface> &interfaces) override
    {
        return m_real.ListInterfaces(interfaces);
    }
    int SetRemoteHost(const QString &host) override { return m_real.SetRemoteHost(host); }
    int SetRemotePort(const QString &port) override { return m_real.SetRemotePort(port); }
    int SendData(const QByteArray &datagram, const BroadcastInterface &via) override;

    // The networks sent out of since the last call, each once, in their order; "-" for the
    // routing table's.
    QStringList takeNetworks();

private:
    DatagramEndpoint &m_real;
    bool m_dryRun;
    QStringList m_networks;
};
