/*
 * Sends or, in a dry run, pretends to, and notes the network of each datagram that did not fail
 * until takeNetworks() collects them.
 */
#include "ReportingEndpoint.h"

#include "wake/WakeErrors.h"

int ReportingEndpoint::SendData(const QByteArray &datagram, const BroadcastInterface &via)
{
    const int error = m_dryRun ? WakeError::None : m_real.SendData(datagram, via);
    if (error == WakeError::None)
        m_networks.append(via.name.isEmpty() ? QStringLiteral("-") : via.name);
    return error;
}

QStringList ReportingEndpoint::takeNetworks()
{
    // Returns the list and empties it in one step, so each call starts a new count.
    return std::exchange(m_networks, {});
}
