#include "ReportingEndpoint.h"

#include "wake/WakeErrors.h"

int ReportingEndpoint::SendData(const QByteArray &datagram, const BroadcastInterface &via)
{
    const int error = m_dryRun ? WakeError::None : m_real.SendData(datagram, via);
    // A computer sent its packet several times (its 回数) names each network once.
    const QString name = via.name.isEmpty() ? QStringLiteral("-") : via.name;
    if (error == WakeError::None && !m_networks.contains(name))
        m_networks.append(name);
    return error;
}

QStringList ReportingEndpoint::takeNetworks()
{
    // Returns the list and empties it in one step, so each call starts a new count.
    return std::exchange(m_networks, {});
}
