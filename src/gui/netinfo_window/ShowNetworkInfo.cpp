// The network information command of the main window: one modeless window at a time.
#include "WindowOpeners.h"

#include "netinfo_window/NET_INFO.h"

#include <QPointer>

void Show_Network_Info(QWidget *mainWindow, const AppContext &context)
{
    // Closing deletes the window, so the next opening reads the adapters afresh; while it is
    // open it is only brought to the front.
    static QPointer<NET_INFO> open;
    if (open) {
        if (open->loaded()) { // not while its load is still showing a message
            open->show();
            open->raise();
            open->activateWindow();
        }
        return;
    }
    QPointer<NET_INFO> window = new NET_INFO(context, mainWindow);
    window->setAttribute(Qt::WA_DeleteOnClose);
    open = window;
    window->Form_Load(mainWindow);
    if (!window) // the main window, and the window with it, went away while a message showed
        return;
    window->show();
    window->raise();
    window->activateWindow();
}
