// The scheduled power-on of the three groups: the arming toggle and the tick of Timer1 that
// fires an armed group in its minute.
#include "main_window/KIRODA.h"

#include "feedback/MessageBoxes.h"
#include "settings/SettingsTable.h"
#include "system/Clock.h"
#include "system/DateTexts.h"
#include "system/SystemProbes.h"

#include <QAction>

// The armed state is shown twice, always together: menu check mark and pressed button.
void KIRODA::showArmedState(int g, bool armed)
{
    mnuFileTimerCompOn[g]->setChecked(armed);
    m_toolbarButtons[7 + 2 * g]->setChecked(armed);
}

void KIRODA::Toggle_Armed(int g)
{
    const bool armed = !mnuFileTimerCompOn[g]->isChecked();
    showArmedState(g, armed);
    const QString text = armed ? QStringLiteral("1") : QStringLiteral("0");
    Remember(*m_context.store, *m_context.settings, &LoadedSettings::OptTimer, g, text);
}

void KIRODA::Timer1_Timer()
{
    Make_Date_Time_Strings(*m_context.clock);
    showDateTime();

    LoadedSettings &s = *m_context.settings;
    for (int g = 0; g < GroupCount; ++g) {
        // While the group's own command or notice is open, later ticks leave it alone: it fires
        // once for its minute.
        if (m_firing[g] || s.OptTimer[g] != QLatin1String("1"))
            continue;
        const QDateTime now = m_context.clock->now();
        if (Short_Date_Text(now.date()) != s.OptHiduke[g] ||
            Two_Digits(now.time().hour()) != s.OptTime[2 * g] ||
            Two_Digits(now.time().minute()) != s.OptTime[2 * g + 1])
            continue;

        m_firing[g] = true;
        Power_On_Group(g);
        m_context.boxes->inform(
            this, QStringLiteral("指定の時間です。　コンピュータの電源をＯＮにしました。　"),
            QStringLiteral("電源ON 確認"), BoxIcon::Information);
        showArmedState(g, false);
        Remember(*m_context.store, s, &LoadedSettings::OptTimer, g, QStringLiteral("0"));
        m_firing[g] = false;
    }
}
