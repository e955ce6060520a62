// One run of a wake-up command: the ticked computers of a range in slot order, each woken as
// its reach says. What can go at once goes at once, in slot order, exactly as the design sends
// (the networks listed when the first broadcast is due, each computer's datagram out of every
// one); a name to look up, a repeat 100 ms later and a computer over there reached by ssh are
// answered on the event loop, and the run ends when the last of them has. Its boxes come then.
//
// Failures of the shared broadcast follow the design: a bad MAC or a failed send ends the walk
// through the slots at that computer (a network that refuses is left out while others are
// left). A computer with a reach of its own that cannot be woken (a name that does not resolve,
// no route, ssh) fails alone, and the others are still woken.
#pragma once

#include "wake/MagicPacket.h"
#include "wake/WakeReach.h"
#include "wake/WakeResult.h"
#include "wake/WakeServices.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class DatagramEndpoint;
class MessageBoxes;
struct BroadcastInterface;

// One ticked computer of the range.
struct WakeJob
{
    int slot = 0;
    std::optional<MacAddress> mac; // none: its octets make no address, and the walk ends there
    WakeReach reach;
    bool reachInvalid = false; // its stored reach holds a value that is no valid one
};

class WakeRun final : public QObject
{
public:
    WakeRun(DatagramEndpoint &endpoint, MessageBoxes &boxes, QObject *owner,
            const WakeServices &services, QObject *parent = nullptr);
    ~WakeRun() override;

    // Walks the jobs; finished runs once the run is over and its boxes were shown (at once,
    // inside start, when nothing had to wait).
    void start(const QList<WakeJob> &jobs, std::function<void()> finished);
    bool isFinished() const { return m_finished; }
    const WakeResult &result() const { return m_result; }

private:
    struct Networks;
    enum class Round
    {
        First, // the walk's: a failure of the shared broadcast ends the walk
        Repeat
    };

    void walk();
    // One send of the job to every local network; false when it failed (the walk's first
    // round: the walk ends; else the computer fails).
    bool broadcastRound(qsizetype job, Round round);
    // One send of the job to host (an address); the failure number or 0.
    int directRound(qsizetype job, const QString &host);
    // Every name of the run is asked for before anything is sent, so that the answers come
    // while the others are sent; a name's computer is sent its packet once the walk has come
    // to it and its answer is there.
    void lookUpNames();
    void resolved(qsizetype job, const QList<quint32> &addresses);
    void relay(qsizetype job);
    // The repeats after a first send that went out, 100 ms apart.
    void repeatLater(qsizetype job, int sendsLeft, const QString &host);
    void fail(qsizetype job, int error);
    void settled(); // one awaited answer came
    void finishIfDone();

    DatagramEndpoint &m_endpoint;
    MessageBoxes &m_boxes;
    QPointer<QObject> m_owner;
    WakeServices m_services;
    QList<WakeJob> m_jobs;
    QList<bool> m_failed;  // per job: a failure was noted, nothing more is sent for it
    QList<bool> m_reached; // per job: the walk came to it
    QList<std::optional<QList<quint32>>> m_answers; // per job: its name's answer, not yet used
    std::function<void()> m_onFinished;
    std::unique_ptr<Networks> m_networks; // listed when the first broadcast is due
    MagicPacket m_packet;                 // this run's own buffer
    WakeResult m_result;
    int m_endError = 0; // the failure that ended the walk
    int m_refused = 0;  // SendRefused when a network was left out
    int m_awaited = 0;  // lookups, timers and ssh runs still to answer
    bool m_walked = false;
    bool m_finished = false;
};
