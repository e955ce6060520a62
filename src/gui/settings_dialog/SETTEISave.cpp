// The settings dialog's two save routines and the centring of the main window.
#include "settings_dialog/SETTEI.h"

#include "design/Twips.h"
#include "roster/HostRoster.h"
#include "settings/LoadedSettings.h"
#include "settings/SettingReaders.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsTable.h"
#include "settings_dialog/DesignTabWidget.h"
#include "system/FramingBlanks.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QWidget>

#include <cmath>

namespace {
// The stored form of a tick, which Load_Settings reads back with Is_On().
QString flag(const QCheckBox *box)
{
    return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}
} // namespace

// Works out the place that centres the main window and announces it by signal; the window is not
// moved here. Does nothing without a main window.
void SETTEI::Center_Main_Window()
{
    const QWidget *window = m_mainWindow;
    if (!window)
        return;
    // In twips, from the window's outer size; the halves stay fractional until the move.
    const double twipsPerPixel = Twips::perPixel(Twips::screenDpi());
    const QSize screen = Twips::screenSize();
    const QRect frame = window->frameGeometry();
    // With 15 twips to a pixel, a screen 28800 twips wide and a frame of 1001 pixels give (28800 -
    // 15015) / 2 = 6892.5 twips, which is 459.5 pixels and rounds to 460.
    const double top = (screen.height() - frame.height() * twipsPerPixel) / 2.0;
    const double left = (screen.width() - frame.width() * twipsPerPixel) / 2.0;
    emit mainWindowPositionChosen(QPoint(static_cast<int>(std::lround(left / twipsPerPixel)),
                                         static_cast<int>(std::lround(top / twipsPerPixel))));
}

void SETTEI::Save_Environment_Tab()
{
    SettingsStore &store = *m_context.store;
    LoadedSettings &s = *m_context.settings;
    // On OK and Apply this batch nests inside the one Command1_Click has opened.
    SettingsStore::Batch batch(store);

    Remember(store, s, &LoadedSettings::OptLogo, flag(Check1[0]));
    Remember(store, s, &LoadedSettings::OptDbl, flag(Check1[1]));

    // With the box ticked, every save centres the window again, whether or not the tick is new.
    if (Check1[2]->isChecked()) {
        Center_Main_Window();
    } else {
        if (const QWidget *window = m_mainWindow) {
            // A frame exactly in the screen's corner is centred even with the box off. The place
            // is read again afterwards, so a move made by a directly connected slot is included.
            if (window->frameGeometry().topLeft() == QPoint(0, 0))
                Center_Main_Window();
            // Kept in memory only; the main window saves its place when the program closes.
            const QPoint at = window->frameGeometry().topLeft();
            s.O_Top = QString::number(Twips::fromPixels(at.y()));
            s.O_Left = QString::number(Twips::fromPixels(at.x()));
        }
    }
    Remember(store, s, &LoadedSettings::OptCent, flag(Check1[2]));

    // Saved before the test below, which would otherwise go by the former flag. With the flag off
    // the stored tab index stays as it was. From Apply the index is 0, since Apply runs this
    // routine with the environment tab in front; from OK it is whichever tab is showing.
    Remember(store, s, &LoadedSettings::OptLAct, flag(Check1[3]));
    if (Is_On(s.OptLAct))
        Remember(store, s, &LoadedSettings::OptLATab, QString::number(SSTab1->currentIndex()));
    Remember(store, s, &LoadedSettings::OptInfo_Copy, QString::number(C_Index));
    Remember(store, s, &LoadedSettings::OptInfo_Del, QString::number(S_Index));
}

void SETTEI::Save_Initial_Tab()
{
    SettingsStore &store = *m_context.store;
    LoadedSettings &s = *m_context.settings;
    {
        // The inner block ends the batch before groupNamesChanged() is emitted.
        SettingsStore::Batch batch(store);
        for (int g = 0; g < 3; ++g) {
            // Stored framed by blanks, as the main window shows it.
            const QString name = Framed_By_Blanks(Text1[g]->toPlainText());
            Remember(store, s, &LoadedSettings::OptGroupName, g, name);
            // The roster is optional; without one the names still go to the settings.
            if (m_context.roster)
                m_context.roster->SetGroupName(g, name);
        }
        for (int g = 0; g < 3; ++g)
            Remember(store, s, &LoadedSettings::OptHiduke, g, Label2[g]->text());
        // The order must match OptTime: hour, then minute, group by group. The label's text is
        // saved, not the spinner's number, so a stored "7" that nobody touched goes back as "7".
        const std::array<QLabel *, 6> timeLabels{Label1[0], Label1[1], Label4[0],
                                                 Label4[1], Label5[0], Label5[1]};
        for (int k = 0; k < 6; ++k)
            Remember(store, s, &LoadedSettings::OptTime, k, timeLabels[k]->text());
        Remember(store, s, &LoadedSettings::OptRel, flag(Check2));
    }
    // Frames, toolbar tooltips and group menu captions, from the roster's names.
    emit groupNamesChanged();
}
