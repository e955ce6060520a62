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
    Program_Start();
    return QApplication::exec();
}
