// A network namespace of the test's own, so that a real broadcast never reaches the machine's
// network. Entering moves the calling thread (the test's main thread) and every process it starts
// into a fresh namespace; sockets made afterwards on that thread live there.
//
//   const QString why = PrivateNetwork::enterWithBroadcastRoute();
//   if (!why.isEmpty())
//       QSKIP(qPrintable(why));
//
// Each enter* returns an empty text on success, else the reason it could not be made. On
// success the namespace has been checked to be new and to hold only the devices made here.
#pragma once

#include <QString>
#include <QStringList>

namespace PrivateNetwork {
// Addresses of the veth pair made by enterWithBroadcastRoute.
inline constexpr char SenderAddress[] = "10.99.0.1";
inline constexpr char PeerAddress[] = "10.99.0.2";

// A fresh namespace with only the loopback device up: no route to 255.255.255.255.
QString enterWithLoopbackOnly();
// A fresh namespace with lo up and a veth pair (both ends inside it) carrying 10.99.0.1/24 and
// 10.99.0.2/24, with a default route via the peer: 255.255.255.255 is routable, inside only.
QString enterWithBroadcastRoute();

// Takes the sender's end of the veth pair down, and with it the route to 255.255.255.255.
QString cutBroadcastRoute();

// The names of the network devices the calling thread sees ("lo", "kwake0"...).
QStringList linkNames();
} // namespace PrivateNetwork
