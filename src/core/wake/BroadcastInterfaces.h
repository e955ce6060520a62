// Which of the system's interfaces are local broadcast networks, read from the list that
// getifaddrs() gives: the wake-up leaves by every one of them.
#pragma once

#include "wake/DatagramEndpoint.h"

#include <QList>

struct ifaddrs;

// Every interface that is up and running (has its carrier), not loopback, not point-to-point,
// can broadcast and has an IPv4 address; once each (with its first IPv4 address), in
// interface-index order.
QList<BroadcastInterface> Broadcast_Interfaces(const ifaddrs *list);
