// kiroda: wakes the computers of the local network with Wake-on-LAN magic packets.
#include "ApplicationIdentity.h"
#include "ApplicationLook.h"
#include "ProgramStart.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    setApplicationIdentity();
    setApplicationLook();
    if (!Program_Start())
        return 0; // another program runs on the settings file and was brought to the front
    return QApplication::exec();
}
