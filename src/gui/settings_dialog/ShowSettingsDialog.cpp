// The settings command of the main window: one modeless settings dialog at a time.
#include "WindowOpeners.h"

#include "MainWindowLink.h"
#include "settings_dialog/SETTEI.h"

#include <QPointer>

void Show_Settings_Dialog(MainWindowLink &mainWindow, const AppContext &context)
{
    // Closing deletes the dialog, so the next opening loads afresh from LoadedSettings.
    static QPointer<SETTEI> open;
    if (!open) {
        open = new SETTEI(mainWindow, context, mainWindow.mainWidget());
        open->setAttribute(Qt::WA_DeleteOnClose);
    }
    open->show();
    open->raise();
    open->activateWindow();
}
