// kiroda: wakes the computers of the local network with Wake-on-LAN magic packets.
#include "app/ProgramStart.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KIRODA"));
    // The program icon at the sizes an X11 window manager is given, drawn at build time.
    QIcon icon;
    for (const char16_t *file : {u":/icons/kiroda-16.png", u":/icons/kiroda.png",
                                 u":/icons/kiroda-64.png", u":/icons/kiroda-128.png"})
        icon.addFile(QString::fromUtf16(file));
    QApplication::setWindowIcon(icon);
    Program_Start();
    return QApplication::exec();
}
