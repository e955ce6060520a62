// The wake-up command of a slot range: one magic packet per ticked slot, broadcast to
// 255.255.255.255 port 9001 out of every local broadcast network, with the warning and error
// boxes; a computer with a reach of its own (HostRoster::Reach) is woken as that says
// (WakeRun.h). Apart from any window: the roster, the endpoint, the message boxes and the
// services a reach needs are handed in.
#pragma once

#include "wake/WakeResult.h"
#include "wake/WakeServices.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>

class HostRoster;
class DatagramEndpoint;
class MessageBoxes;
class QObject;

class WakeSender
{
public:
    // owner is the window the boxes belong to.
    WakeSender(const HostRoster &roster, DatagramEndpoint &endpoint, MessageBoxes &boxes,
               QObject *owner, const WakeServices &services = {});

    // Wakes the ticked slots first..last (0 <= first <= last <= 29) in ascending order: each
    // slot's datagram once out of each network the endpoint lists (in its order), or once by the
    // routing table when it lists none. A network that refuses a send (SendRefused) is left out
    // for the rest of the run while others are left, and its error box comes once, after the
    // last slot; any other failure, or a refusal by the last network left, ends the run at once
    // with its box. What was sent stays sent. A successful run shows nothing. Returns the box it
    // showed and the networks that refused.
    // Where a computer's reach has to wait (a name to look up, repeats, ssh), this waits for the
    // run's end on a local event loop that takes no user input (the command line's way; a
    // window starts the run with Start_Range instead).
    WakeResult Send_Range(qint16 first, qint16 last);

    // The same run, not waited for: done gets its result once it is over (at once, inside this
    // call, when nothing had to wait). The run belongs to the owner and goes with it; the
    // endpoint, the boxes and the services must stay until it is over.
    using Done = std::function<void(const WakeResult &result)>;
    void Start_Range(qint16 first, qint16 last, Done done);

    // found = 1 when at least one slot of first..last has all six octet texts non-empty, else 0.
    // Ticks and whether the texts are hexadecimal do not matter here.
    void MAC_Address_Check(qint16 first, qint16 last, quint8 &found) const;

    static QString broadcastHost() { return QStringLiteral("255.255.255.255"); }
    static QString wakePort() { return QStringLiteral("9001"); }

private:
    // The ticked slots of the range as the run takes them; false (and the warning shown) when
    // no slot of the range has a complete MAC address.
    bool jobsOf(qint16 first, qint16 last, QList<struct WakeJob> &jobs, WakeResult &warned);

    const HostRoster &m_roster;
    DatagramEndpoint &m_endpoint;
    MessageBoxes &m_boxes;
    QObject *m_owner;
    WakeServices m_services;
};
