// What the user is told of a wake-up that the window or the schedule sent, whatever window is
// open: a desktop notification when a woken computer first answers, 「PC01」が起動しました（42
// 秒）, and one for those given up together at the confirmation's limit. Nothing for a computer
// that ran before its packet, nor for one whose address cannot be probed (the power state window
// says why).
#pragma once

#include <QList>
#include <QObject>
#include <QTimer>

class DesktopNotifier;
class HostRoster;
class PresenceBoard;

class WakeNotices final : public QObject
{
    Q_OBJECT
public:
    WakeNotices(PresenceBoard &board, const HostRoster &roster, DesktopNotifier &notifier,
                QObject *parent = nullptr);

private:
    void woke(int slot, qint64 timeToWakeMs);
    void ended(int slot, bool answered);
    void tellNotAnswered();
    QString nameOf(int slot) const;

    PresenceBoard &m_board;
    const HostRoster &m_roster;
    DesktopNotifier &m_notifier;
    QList<int> m_notAnswered; // given up in this turn of the event loop, in slot order
    QTimer m_turn;
};
