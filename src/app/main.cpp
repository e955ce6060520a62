// kiroda: wakes the computers of the local network with Wake-on-LAN magic packets.
#include "ApplicationIdentity.h"
#include "ProgramStart.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    setApplicationIdentity();
    if (!Program_Start())
        return 0;
    return QApplication::exec();
}
