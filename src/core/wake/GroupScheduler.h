// The scheduled power-on of the three groups: the arming toggle, and the tick of Timer1 every 33
// seconds that refreshes the status bar's date and time texts and fires each armed group whose
// date, hour and minute are now: its power-on command, the notice once its run is over, then the
// group disarmed. Apart from any window: the main window supplies the command that wakes a group
// and shows the armed state and the date and time when told.
#pragma once

#include "settings/LoadedSettings.h"
#include "settings/SettingReaders.h"
#include "wake/WakeSender.h"

#include <QObject>
#include <QTimer>

#include <array>
#include <functional>

class Clock;
class HostRoster;
class MessageBoxes;
class SettingsStore;

class GroupScheduler : public QObject
{
    Q_OBJECT
public:
    static constexpr int TimerIntervalMs = 33000;

    // powerOnGroup starts the power-on command of group g (0 to 2) and tells done how it ended
    // once its run is over (at once when nothing waited); the roster gives the group names;
    // boxOwner is the window the notice belongs to.
    using PowerOnGroup = std::function<void(int g, const WakeSender::Done &done)>;
    GroupScheduler(SettingsStore &store, LoadedSettings &settings, const HostRoster &roster,
                   const Clock &clock, MessageBoxes &boxes, PowerOnGroup powerOnGroup,
                   QObject *boxOwner);

    // The armed state as the main window shows it (check mark and pressed button).
    bool isArmed(int g) const { return m_armed.at(g); }

    // At load: each group shows armed unless its stored text is "0".
    void Load_Armed_State();
    void Toggle_Armed(int g);
    void Timer1_Timer();

    QTimer Timer1;

signals:
    void armedChanged(int g, bool armed);
    // Today_String and Now_Time_String were made afresh.
    void dateTimeRefreshed();

private:
    void showArmed(int g, bool armed);
    // Fires the groups one after the other: a group's command, its notice and its disarming
    // before the next group's command, however long a run waits for its computers.
    void fire(QList<std::pair<int, GroupSchedule>> due);

    SettingsStore &m_store;
    LoadedSettings &m_settings;
    const HostRoster &m_roster;
    const Clock &m_clock;
    MessageBoxes &m_boxes;
    PowerOnGroup m_powerOnGroup;
    QObject *m_boxOwner;
    std::array<bool, GroupCount> m_armed{};
    std::array<bool, GroupCount> m_firing{}; // the group's command runs or its notice is open
};
