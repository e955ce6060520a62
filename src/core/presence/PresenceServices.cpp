/*
 * The pointers handed out lead to function-local statics, so every caller shares these three
 * objects and must not delete them.
 */
#include "presence/PresenceServices.h"

#include "presence/NetlinkNeighbourTable.h"
#include "presence/SocketProbes.h"
#include "presence/SystemHostResolver.h"

PresenceServices System_Presence_Services()
{
    static SystemHostResolver resolver;
    static NetlinkNeighbourTable neighbours;
    static SocketProbes probes;
    return {&resolver, &neighbours, &probes};
}
