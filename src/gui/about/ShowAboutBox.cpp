// The main window's About command: the about box, modal, made afresh for each opening.
#include "WindowOpeners.h"

#include "about/INFO_VER.h"

void Show_About_Box(QWidget *mainWindow, const AppContext &context)
{
    INFO_VER box(context, mainWindow);
    box.exec();
}
