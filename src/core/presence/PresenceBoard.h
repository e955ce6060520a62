// What the program knows of each slot's power state, and the checks that keep it: a probe round
// when asked (the window's opening and 最新の情報に更新, a status query), and after a wake-up
// the confirmation of each woken slot: probed every second until it runs or its limit passes,
// the first answer giving its time to wake. Nothing probes unless one of these runs.
//
// A slot once found 停止 stays so until some answer comes (a round without an address does not
// turn it 不明, nor one that ends while the kernel still probes turn it 確認中), so the shown
// state does not flap.
//
// Apart from any window; a command line uses it the same way:
//   PresenceBoard board(System_Presence_Services(), clock);
//   connect(&board, &PresenceBoard::changed, ...);      // board.state(slot) after each report
//   board.Probe(queries);  ... roundFinished()
//   board.Confirm(woken);  ... woke(slot, ms) / confirmationEnded(slot, answered)
#pragma once

#include "presence/PresenceProber.h"
#include "presence/PresenceServices.h"
#include "presence/PresenceTypes.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QTimer>

#include <optional>

class Clock;

// A slot that was sent its packet, and when.
struct WokenSlot
{
    SlotQuery query;
    QDateTime sentAt;
};

struct SlotPresence
{
    PresenceReport report;    // the verdict shown, with its evidence
    QDateTime lastAnswer;     // the last round in which somebody answered
    bool confirming = false;  // a confirmation of the last wake-up runs
    bool confirmed = false;   // that confirmation saw an answer...
    qint64 timeToWakeMs = -1; // ...this long after the packet (-1: none yet)
    bool alreadyUp = false;   // its services answered at once: it ran before its packet
    bool confirmationEnded = false;
    bool neverProbed = false; // it ended at once: its address is not known or never probed...
    Evidence whyNotProbed;    // ...which (the report shown may be a 停止 held from before)
};

class PresenceBoard final : public QObject
{
    Q_OBJECT
public:
    PresenceBoard(const PresenceServices &services, const Clock &clock, QObject *parent = nullptr);

    // How a confirmation runs: a round every intervalMs, for at most limitMs after the packet
    // (three minutes unless told otherwise, as kiroda --wake --wait does).
    static constexpr qint64 DefaultConfirmLimitMs = 180000;
    int confirmIntervalMs = 1000;
    qint64 confirmLimitMs = DefaultConfirmLimitMs;
    void setProbeLimitMs(int ms) { m_prober.probeLimitMs = ms; }
    // How long a round may take (PresenceProber::DefaultRoundLimitMs unless told otherwise), and
    // how often it reads the neighbour table while the kernel probes an address.
    void setRoundLimitMs(int ms) { m_prober.roundLimitMs = ms; }
    int roundLimitMs() const { return m_prober.roundLimitMs; }
    void setSettleIntervalMs(int ms) { m_prober.settleIntervalMs = ms; }

    // One round over the queries now; roundFinished() when every one has reported.
    void Probe(const QList<SlotQuery> &queries);
    bool probing() const { return !m_rounds.isEmpty(); }
    // Confirms the wake-up of each slot (a slot already being confirmed starts again).
    void Confirm(const QList<WokenSlot> &woken);
    bool confirming() const { return !m_confirmations.isEmpty(); }

    const SlotPresence &state(int slot) const;

signals:
    void changed(int slot);
    void roundFinished();
    // The first answer of the computer's own after its packet (also of one already up).
    void woke(int slot, qint64 timeToWakeMs);
    // Confirmations that end together end in slot order.
    void confirmationEnded(int slot, bool answered);

private:
    struct Confirmation
    {
        WokenSlot woken;
        bool inFlight = false;
    };

    void tick();
    void reported(int round, int slot, const PresenceReport &report);
    void apply(int slot, const PresenceReport &report);
    void endConfirmation(int slot, bool answered);

    const Clock &m_clock;
    PresenceProber m_prober;
    QHash<int, SlotPresence> m_states;
    QMap<int, Confirmation> m_confirmations; // slot -> its running confirmation
    QHash<int, QList<int>> m_confirmRounds;  // round -> the confirmed queries it probes
    QList<int> m_rounds;                     // the rounds Probe started, not yet finished
    QTimer m_tick;
};
