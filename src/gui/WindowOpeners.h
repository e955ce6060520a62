// The commands of the main window that open the other windows.
#pragma once

#include "AppContext.h"

class QWidget;
class MainWindowLink;

// The settings dialog SETTEI, modeless, one instance: brought to the front when already open.
void Show_Settings_Dialog(MainWindowLink &mainWindow, const AppContext &context);
// The network information window NET_INFO, modeless, one instance.
void Show_Network_Info(QWidget *mainWindow, const AppContext &context);
// The about box INFO_VER, modal.
void Show_About_Box(QWidget *mainWindow, const AppContext &context);
