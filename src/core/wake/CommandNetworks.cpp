/*
 * Asks the endpoint only until one listing succeeds, then hands out copies of it; an empty list
 * counts as listed too.
 */
#include "wake/CommandNetworks.h"

#include "wake/WakeErrors.h"

int CommandNetworks::list(DatagramEndpoint &endpoint, QList<BroadcastInterface> &networks)
{
    if (!m_listed) {
        QList<BroadcastInterface> listed;
        const int error = endpoint.ListInterfaces(listed);
        if (error != WakeError::None) {
            networks.clear();
            return error;
        }
        m_listed = listed;
    }
    networks = *m_listed;
    return WakeError::None;
}
