// The settings dialog's two save routines and the centring of the main window.
#include "settings_dialog/SETTEI.h"

#include "design/Twips.h"
#include "MainWindowLink.h"
#include "roster/HostRoster.h"
#include "settings/LoadedSettings.h"
#include "settings/SettingsKeys.h"
#include "settings/SettingsStore.h"
#include "settings_dialog/DesignTabWidget.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QWidget>

#include <cmath>

namespace {
QString flag(const QCheckBox *box)
{
    return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

// Sets the in-memory copy, then the store.
void put(SettingsStore &store, const QString &section, const QString &key, QString &field,
         const QString &value)
{
    field = value;
    store.Save(section, key, value);
}
} // namespace

void SETTEI::Center_Main_Window()
{
    QWidget *window = m_mainWindow.mainWidget();
    if (!window)
        return;
    // In twips, from the window's outer size; the halves stay fractional until the move.
    const double twipsPerPixel = Twips::perPixel(Twips::screenDpi());
    const QSize screen = Twips::screenSize();
    const QRect frame = window->frameGeometry();
    const double top = (screen.height() - frame.height() * twipsPerPixel) / 2.0;
    const double left = (screen.width() - frame.width() * twipsPerPixel) / 2.0;
    window->move(static_cast<int>(std::lround(left / twipsPerPixel)),
                 static_cast<int>(std::lround(top / twipsPerPixel)));
}

void SETTEI::Save_Environment_Tab()
{
    SettingsStore &store = *m_context.store;
    LoadedSettings &s = *m_context.settings;
    SettingsStore::Batch batch(store);

    put(store, Section::Config, QStringLiteral("OptLogo"), s.OptLogo, flag(Check1[0]));
    put(store, Section::Config, QStringLiteral("OptDbl"), s.OptDbl, flag(Check1[1]));

    if (Check1[2]->isChecked()) {
        Center_Main_Window();
        s.OptCent = QStringLiteral("1");
    } else {
        if (QWidget *window = m_mainWindow.mainWidget()) {
            if (window->frameGeometry().topLeft() == QPoint(0, 0))
                Center_Main_Window();
            // Kept in memory only; the main window saves its place when the program closes.
            const QPoint at = window->frameGeometry().topLeft();
            s.O_Top = QString::number(Twips::fromPixels(at.y()));
            s.O_Left = QString::number(Twips::fromPixels(at.x()));
        }
        s.OptCent = QStringLiteral("0");
    }
    store.Save(Section::Position, QStringLiteral("OptCent"), s.OptCent);

    put(store, Section::Config, QStringLiteral("OptLAct"), s.OptLAct, flag(Check1[3]));
    if (s.OptLAct == QLatin1String("1")) {
        put(store, Section::Config, QStringLiteral("OptLATab"), s.OptLATab,
            QString::number(SSTab1->currentIndex()));
    }
    put(store, Section::Config, QStringLiteral("OptInfo_Copy"), s.OptInfo_Copy,
        QString::number(C_Index));
    put(store, Section::Config, QStringLiteral("OptInfo_Del"), s.OptInfo_Del,
        QString::number(S_Index));
}

void SETTEI::Save_Initial_Tab()
{
    SettingsStore &store = *m_context.store;
    LoadedSettings &s = *m_context.settings;
    {
        SettingsStore::Batch batch(store);
        for (int g = 0; g < 3; ++g) {
            // Stored framed by blanks, as the main window shows it.
            const QString name = QLatin1Char(' ') + Text1[g]->toPlainText() + QLatin1Char(' ');
            put(store, Section::Computer_Name, Key::OptGroupName(g), s.OptGroupName[g], name);
            if (m_context.roster)
                m_context.roster->SetGroupName(g, name);
        }
        for (int g = 0; g < 3; ++g)
            put(store, Section::Config, Key::OptHiduke(g), s.OptHiduke[g], Label2[g]->text());
        const std::array<QLabel *, 6> timeLabels{Label1[0], Label1[1], Label4[0],
                                                 Label4[1], Label5[0], Label5[1]};
        for (int k = 0; k < 6; ++k)
            put(store, Section::Config, Key::OptTime(k), s.OptTime[k], timeLabels[k]->text());
        put(store, Section::Config, QStringLiteral("OptRel"), s.OptRel, flag(Check2));
    }
    // Frames, toolbar tooltips and group menu captions, from the roster's names.
    m_mainWindow.Show_Group_Names();
}
