// kiroda: wakes the computers of the local network with Wake-on-LAN magic packets.
#include "ProgramStart.h"
#include "system/ProgramIdentity.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(Application_Name());
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/kiroda.svg")));
    Program_Start();
    return QApplication::exec();
}
