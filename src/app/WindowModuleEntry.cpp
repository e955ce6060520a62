// The entry of the window module (WindowModule.h): what main() did before the command line, the
// one symbol the module exports.
#include "ApplicationIdentity.h"
#include "ApplicationLook.h"
#include "ProgramStart.h"
#include "WindowModule.h"

#include <QApplication>

#include <type_traits>

extern "C" Q_DECL_EXPORT int Kiroda_Run_Window(int *argc, char **argv)
{
    QApplication app(*argc, argv);
    setApplicationIdentity();
    setApplicationLook();
    if (!Program_Start())
        return 0; // another program holds the settings file: it was raised, or the user was told
    return QApplication::exec();
}

// main() calls it through this type.
static_assert(std::is_same_v<decltype(&Kiroda_Run_Window), WindowModule::Runner>);
