#include "wake/GroupScheduler.h"

#include "feedback/MessageBoxes.h"
#include "roster/HostRoster.h"
#include "settings/SettingReaders.h"
#include "settings/SettingsTable.h"
#include "system/Clock.h"
#include "system/DateTexts.h"
#include "system/FramingBlanks.h"
#include "system/SystemProbes.h"

namespace {
// The notice after a firing whose command showed its warning or error box: which group, its
// set time, and the box's number. A command that succeeded gets the notice of the design.
QString firingNotice(const WakeResult &result, const QString &groupName,
                     const GroupSchedule &schedule)
{
    if (result.succeeded())
        return QStringLiteral("指定の時間です。　コンピュータの電源をＯＮにしました。　");
    const QString why = result.box == WakeResult::Box::Error
                            ? QStringLiteral("エラー") + QString::number(result.error)
                            : QStringLiteral("MACｱﾄﾞﾚｽ未設定");
    return QStringLiteral("指定の時間（%1 %2:%3）です。　\n"
                          "「%4」のコンピュータの電源をＯＮにできませんでした（%5）。　")
        .arg(schedule.date, schedule.hour, schedule.minute, Trim_Blanks(groupName), why);
}
} // namespace

GroupScheduler::GroupScheduler(SettingsStore &store, LoadedSettings &settings,
                               const HostRoster &roster, const Clock &clock, MessageBoxes &boxes,
                               PowerOnGroup powerOnGroup, QObject *boxOwner)
    : m_store(store), m_settings(settings), m_roster(roster), m_clock(clock), m_boxes(boxes),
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

    QList<std::pair<int, GroupSchedule>> due;
    for (int g = 0; g < GroupCount; ++g) {
        // While the group's own command runs or its notice is open, later ticks leave it alone:
        // it fires once for its minute.
        const GroupSchedule schedule = Schedule_Of(m_settings, g);
        if (m_firing[g] || !schedule.firesWhenDue())
            continue;
        if (Short_Date_Text(now.date()) != schedule.date ||
            Two_Digits(now.time().hour()) != schedule.hour ||
            Two_Digits(now.time().minute()) != schedule.minute)
            continue;
        m_firing[g] = true;
        due.append({g, schedule});
    }
    fire(due);
}

void GroupScheduler::fire(QList<std::pair<int, GroupSchedule>> due)
{
    if (due.isEmpty())
        return;
    const int g = due.first().first;
    const GroupSchedule schedule = due.takeFirst().second;
    m_powerOnGroup(g, [this, g, schedule, due](const WakeResult &result) {
        m_boxes.inform(m_boxOwner, firingNotice(result, m_roster.GroupName(g), schedule),
                       QStringLiteral("電源ON 確認"),
                       result.succeeded() ? BoxIcon::Information : BoxIcon::Exclamation);
        showArmed(g, false);
        Remember(m_store, m_settings, &LoadedSettings::OptTimer, g, QStringLiteral("0"));
        m_firing[g] = false;
        fire(due);
    });
}
