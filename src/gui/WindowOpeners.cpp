#include "WindowOpeners.h"

#include "about/INFO_VER.h"
#include "netinfo_window/NET_INFO.h"
#include "power_window/POWER_STATE.h"
#include "power_window/WakeNotices.h"
#include "presence/PresenceServices.h"
#include "settings_dialog/SETTEI.h"

namespace {
void bringToFront(QWidget *window)
{
    window->show();
    window->raise();
    window->activateWindow();
}
} // namespace

WindowOpeners::WindowOpeners(QWidget *mainWindow, const AppContext &context)
    : m_mainWindow(mainWindow), m_context(context)
{}

WindowOpeners::~WindowOpeners() = default;

SETTEI *WindowOpeners::settingsDialog() const
{
    return m_settings;
}

NET_INFO *WindowOpeners::networkInfo() const
{
    return m_networkInfo;
}

// Closing deletes the dialog, so the next opening loads afresh from LoadedSettings; while it is
// open it is only brought to the front and keeps what the user is editing.
void WindowOpeners::Show_Settings_Dialog()
{
    if (!m_settings) {
        m_settings = new SETTEI(m_context, m_mainWindow, m_mainWindow);
        m_settings->setAttribute(Qt::WA_DeleteOnClose);
        connect(m_settings, &SETTEI::groupNamesChanged, this, &WindowOpeners::groupNamesChanged);
        connect(m_settings, &SETTEI::mainWindowPositionChosen, this,
                &WindowOpeners::mainWindowPositionChosen);
    }
    bringToFront(m_settings);
}

// Closing deletes the window, so the next opening reads the adapters afresh; while it is open it
// is only brought to the front.
void WindowOpeners::Show_Network_Info()
{
    if (m_networkInfo) {
        if (m_networkInfo->loaded()) // not while its load is still showing a message
            bringToFront(m_networkInfo);
        return;
    }
    QPointer<NET_INFO> window = new NET_INFO(m_context, m_mainWindow);
    window->setAttribute(Qt::WA_DeleteOnClose);
    m_networkInfo = window;
    window->Form_Load(m_mainWindow);
    if (!window) // the main window, and the window with it, went away while a message showed
        return;
    bringToFront(window);
}

PresenceBoard &WindowOpeners::presence()
{
    if (!m_presence) {
        const PresenceServices services =
            m_context.presence ? *m_context.presence : System_Presence_Services();
        m_presence = std::make_unique<PresenceBoard>(services, *m_context.clock);
        if (m_context.notifier)
            m_notices =
                std::make_unique<WakeNotices>(*m_presence, *m_context.roster, *m_context.notifier);
    }
    return *m_presence;
}

POWER_STATE *WindowOpeners::powerState() const
{
    return m_powerState;
}

void WindowOpeners::Confirm_Wake(const QList<WokenSlot> &woken)
{
    if (!woken.isEmpty())
        presence().Confirm(woken);
}

// Closing deletes the window; the next opening lists the slots and probes afresh. While it is
// open it is only brought to the front: 最新の情報に更新 probes again.
void WindowOpeners::Show_Power_State()
{
    if (!m_powerState) {
        m_powerState = new POWER_STATE(m_context, presence(), m_mainWindow);
        m_powerState->setAttribute(Qt::WA_DeleteOnClose);
        connect(m_powerState, &POWER_STATE::macAddressChosen, this,
                &WindowOpeners::macAddressChosen);
        m_powerState->Refresh();
    }
    bringToFront(m_powerState);
}

void WindowOpeners::Show_About_Box()
{
    INFO_VER box(m_context, m_mainWindow);
    box.exec();
}
