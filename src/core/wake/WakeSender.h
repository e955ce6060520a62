// The wake-up command of a slot range: one magic packet per ticked slot, broadcast to
// 255.255.255.255 port 9001 out of every local broadcast network, with the warning and error
// boxes. Apart from any window: the roster, the endpoint and the message boxes are handed in.
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

class HostRoster;
class DatagramEndpoint;
class MessageBoxes;
class QObject;

// How a run of Send_Range ended, as the user saw it.
struct WakeResult
{
    enum class Box
    {
        None,      // every ticked slot of the range was sent its packet; nothing was shown
        NoAddress, // the warning that no slot of the range has a complete MAC address
        Error      // the error box "エラー" + error
    };
    Box box = Box::None;
    int error = 0; // the error box's number (WakeErrors.h)
    // The networks (by name; empty for the routing table's way) that refused a send of this run.
    // With others left, each was left out from its refusal on, and the others got every slot;
    // the box came after the last slot. Empty when no network refused.
    QStringList refused;

    bool succeeded() const { return box == Box::None; }
};

class WakeSender
{
public:
    // owner is the window the boxes belong to.
    WakeSender(const HostRoster &roster, DatagramEndpoint &endpoint, MessageBoxes &boxes,
               QObject *owner);

    // Wakes the ticked slots first..last (0 <= first <= last <= 29) in ascending order: each
    // slot's datagram once out of each network the endpoint lists (in its order), or once by the
    // routing table when it lists none. A network that refuses a send (SendRefused) is left out
    // for the rest of the run while others are left, and its error box comes once, after the
    // last slot; any other failure, or a refusal by the last network left, ends the run at once
    // with its box. What was sent stays sent. A successful run shows nothing. Returns the box it
    // showed and the networks that refused.
    WakeResult Send_Range(qint16 first, qint16 last);

    // found = 1 when at least one slot of first..last has all six octet texts non-empty, else 0.
    // Ticks and whether the texts are hexadecimal do not matter here.
    void MAC_Address_Check(qint16 first, qint16 last, quint8 &found) const;

    static QString broadcastHost() { return QStringLiteral("255.255.255.255"); }
    static QString wakePort() { return QStringLiteral("9001"); }

private:
    WakeResult showError(int number, WakeResult result);

    const HostRoster &m_roster;
    DatagramEndpoint &m_endpoint;
    MessageBoxes &m_boxes;
    QObject *m_owner;
};
