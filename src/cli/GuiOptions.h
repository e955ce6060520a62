// The options that Qt's windows take themselves (-platform offscreen, -style fusion, -display
// :1, -name ...; with one dash or two, the value after "=" or as the next argument). A start
// with nothing else opens the window, which reads them; with a command they are ignored.
#pragma once

#include <QStringList>

// Whether argument i of argv (1 <= i < argc) is one of them; step is set to how many arguments
// it takes, its value included.
bool Is_Gui_Option(int argc, const char *const *argv, int i, int &step);

// The arguments without them (the program's name stays first).
QStringList Without_Gui_Options(const QStringList &arguments);
