/*
 * Turns the presence board's signals into desktop notices. A computer that woke is told of at
 * once; those that did not answer are gathered in m_notAnswered and told together when the timer
 * fires. The board, roster and notifier are held by reference and must outlive this object.
 */
#include "power_window/WakeNotices.h"

#include "platform/DesktopNotifier.h"
#include "presence/PresenceBoard.h"
#include "roster/HostRoster.h"
#include "system/FramingBlanks.h"

#include <QStringList>

namespace {
// "3 分", "90 秒": the limit as the user set it up, in whole minutes where it is.
QString limitText(qint64 ms)
{
    // Whole seconds only: 90500 ms gives "90 秒", 180000 ms "3 分".
    const qint64 seconds = ms / 1000;
    return seconds % 60 == 0 ? QStringLiteral("%1 分").arg(seconds / 60)
                             : QStringLiteral("%1 秒").arg(seconds);
}
} // namespace

WakeNotices::WakeNotices(PresenceBoard &board, const HostRoster &roster, DesktopNotifier &notifier,
                         QObject *parent)
    : QObject(parent), m_board(board), m_roster(roster), m_notifier(notifier)
{
    connect(&board, &PresenceBoard::woke, this, &WakeNotices::woke);
    connect(&board, &PresenceBoard::confirmationEnded, this, &WakeNotices::ended);
    // With no interval it fires once control is back in the event loop, after the slots ended in
    // the same go have been gathered.
    m_turn.setSingleShot(true);
    m_turn.setInterval(0);
    connect(&m_turn, &QTimer::timeout, this, &WakeNotices::tellNotAnswered);
}

// Its name, or its MAC address where it has none.
QString WakeNotices::nameOf(int slot) const
{
    const HostSlot &s = m_roster.Slot(slot);
    const QString name = Trim_Blanks(s.name);
    if (!name.isEmpty())
        return name;
    return QStringList(s.octets.begin(), s.octets.end()).join(QLatin1Char('-'));
}

void WakeNotices::woke(int slot, qint64 timeToWakeMs)
{
    // A computer that was already running was not woken by the packet.
    if (m_board.state(slot).alreadyUp)
        return;
    m_notifier.Notify(QStringLiteral("「%1」が起動しました（%2 秒）")
                          .arg(nameOf(slot))
                          .arg(qRound(double(timeToWakeMs) / 1000.0)));
}

void WakeNotices::ended(int slot, bool answered)
{
    // Silence says nothing about a computer that was never probed.
    if (answered || m_board.state(slot).neverProbed)
        return;
    m_notAnswered.append(slot);
    // Starting a running timer restarts it, so several slots still give one timeout.
    m_turn.start();
}

void WakeNotices::tellNotAnswered()
{
    QString names;
    for (int slot : std::as_const(m_notAnswered))
        names += QStringLiteral("「%1」").arg(nameOf(slot));
    // Emptied so that the next notice does not name these computers again.
    m_notAnswered.clear();
    if (!names.isEmpty())
        m_notifier.Notify(QStringLiteral("%1は %2たっても応答しませんでした")
                              .arg(names, limitText(m_board.confirmLimitMs)));
}
