#include "wake/GroupScheduler.h"

#include "feedback/MessageBoxes.h"
#include "settings/SettingReaders.h"
#include "settings/SettingsTable.h"
#include "system/Clock.h"
#include "system/DateTexts.h"
#include "system/SystemProbes.h"

GroupScheduler::GroupScheduler(SettingsStore &store, LoadedSettings &settings, const Clock &clock,
                               MessageBoxes &boxes, std::function<void(int g)> powerOnGroup,
                               QObject *boxOwner)
    : m_store(store), m_settings(settings), m_clock(clock), m_boxes(boxes),
      m_powerOnGroup(std::move(powerOnGroup)), m_boxOwner(boxOwner)
{
    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer1.setTimerType(Qt::PreciseTimer);
    Timer1.setInterval(TimerIntervalMs);
    connect(&Timer1, &QTimer::timeout, this, &GroupScheduler::Timer1_Timer);
}

void GroupScheduler::showArmed(int g, bool armed)
{
    m_armed.at(g) = armed;
    emit armedChanged(g, armed);
}

void GroupScheduler::Load_Armed_State()
{
    for (int g = 0; g < GroupCount; ++g)
        showArmed(g, Schedule_Of(m_settings, g).showsArmed());
}

void GroupScheduler::Toggle_Armed(int g)
{
    const bool armed = !m_armed.at(g);
    showArmed(g, armed);
    Remember(m_store, m_settings, &LoadedSettings::OptTimer, g,
             armed ? QStringLiteral("1") : QStringLiteral("0"));
}

void GroupScheduler::Timer1_Timer()
{
    // One reading for the whole tick: every group of this minute fires in it, however long an
    // earlier group's boxes stay open.
    const QDateTime now = m_clock.now();
    Make_Date_Time_Strings(now);
    emit dateTimeRefreshed();

    for (int g = 0; g < GroupCount; ++g) {
        // While the group's own command or notice is open, later ticks leave it alone: it fires
        // once for its minute.
        const GroupSchedule schedule = Schedule_Of(m_settings, g);
        if (m_firing[g] || !schedule.firesWhenDue())
            continue;
        if (Short_Date_Text(now.date()) != schedule.date ||
            Two_Digits(now.time().hour()) != schedule.hour ||
            Two_Digits(now.time().minute()) != schedule.minute)
            continue;

        m_firing[g] = true;
        m_powerOnGroup(g);
        m_boxes.inform(m_boxOwner,
                       QStringLiteral("指定の時間です。　コンピュータの電源をＯＮにしました。　"),
                       QStringLiteral("電源ON 確認"), BoxIcon::Information);
        showArmed(g, false);
        Remember(m_store, m_settings, &LoadedSettings::OptTimer, g, QStringLiteral("0"));
        m_firing[g] = false;
    }
}
