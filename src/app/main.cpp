// kiroda: wakes the computers of the local network with Wake-on-LAN magic packets. With a
// command (--wake, --list, --help...) it runs headless on Qt Core; without one it opens the
// window, which lives in a module of its own so that a command never loads the GUI libraries.
#include "CommandLineStart.h"
#include "WindowModuleLoader.h"

int main(int argc, char *argv[])
{
    if (Is_Command_Line(argc, argv))
        return Run_Command_Line(argc, argv);
    return Run_Window_Module(argc, argv);
}
