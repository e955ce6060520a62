// The wake-up command of a slot range: one magic packet per ticked slot, broadcast to
// 255.255.255.255 port 9001 out of every local broadcast network, with the warning and error
// boxes. Apart from any window: the roster, the endpoint and the message boxes are handed in.
#pragma once

#include <QString>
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
    // routing table when it lists none. The first failure ends the run; what was sent stays
    // sent. Every outcome is told to the user; a successful run shows nothing. Returns the box it
    // showed.
    WakeResult Send_Range(qint16 first, qint16 last);

    // found = 1 when at least one slot of first..last has all six octet texts non-empty, else 0.
    // Ticks and whether the texts are hexadecimal do not matter here.
    void MAC_Address_Check(qint16 first, qint16 last, quint8 &found) const;

    static QString broadcastHost() { return QStringLiteral("255.255.255.255"); }
    static QString wakePort() { return QStringLiteral("9001"); }

private:
    WakeResult showError(int number);

    const HostRoster &m_roster;
    DatagramEndpoint &m_endpoint;
    MessageBoxes &m_boxes;
    QObject *m_owner;
};
