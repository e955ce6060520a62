// The commands of the main window's menu items and toolbar buttons, and their routing through
// the command table.
#include "main_window/KIRODA.h"

#include "help/HelpViewer.h"
#include "main_window/CommandTable.h"
#include "roster/HostRoster.h"
#include "settings/SettingsStore.h"
#include "wake/DatagramEndpoint.h"
#include "wake/WakeSender.h"
#include "WindowOpeners.h"

#include <QAction>

void KIRODA::connectCommands()
{
    for (const MainCommand &command : Main_Commands()) {
        auto *action = findChild<QAction *>(QString::fromUtf16(command.menuItem));
        Q_ASSERT(action);
        auto run = command.run;
        connect(action, &QAction::triggered, this, [this, action, run] {
            // The check marks of the timer items show the armed state, which only the program
            // sets: undo the toggle the menu made by itself, Toggle_Armed decides.
            if (action->isCheckable()) {
                const QSignalBlocker blocker(action);
                action->setChecked(!action->isChecked());
            }
            run(*this);
        });
        if (!action->shortcut().isEmpty())
            m_shortcutActions.append(action);
    }
}

void KIRODA::Toolbar1_ButtonClick(int position)
{
    if (const MainCommand *command = Command_For_Button(position))
        command->run(*this);
}

void KIRODA::mnuFileSave_Click()
{
    m_context.roster->Save_Roster(*m_context.store);
}

void KIRODA::mnuFileCompOn_Click()
{
    Send_Range(0, SlotCount - 1);
}

void KIRODA::Power_On_Group(int g)
{
    const auto [first, last] = HostRoster::GroupRange(g);
    Send_Range(first, last);
}

// The wake-up command of a slot range, on the live roster (what the window shows) and the
// window's own endpoint. Every outcome is told to the user by the sender itself.
void KIRODA::Send_Range(int first, int last)
{
    if (!m_endpoint)
        return; // a context without datagram endpoint cannot send (the program always has one)
    WakeSender sender(*m_context.roster, *m_endpoint, *m_context.boxes, this);
    sender.Send_Range(static_cast<qint16>(first), static_cast<qint16>(last));
}

// The edit commands live in EditCommands.cpp.

void KIRODA::mnuOptSettei_Click()
{
    Show_Settings_Dialog(*this, m_context);
}

void KIRODA::mnuOptMAC_Address_Click()
{
    Show_Network_Info(this, m_context);
}

void KIRODA::mnuHelpContents_KeyWord_Click(int index)
{
    if (!m_context.help)
        return;
    if (index == 0)
        m_context.help->Show_Index(this);
    else if (index == 1)
        m_context.help->Show_Contents(this);
}

void KIRODA::mnuHelpAbout_Click()
{
    Show_About_Box(this, m_context);
}
