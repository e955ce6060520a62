// Who the program is to Qt and to the desktop. main() and the tests that check the desktop's
// view of the program set it the same way, before the first window exists.
#pragma once

#include "design/Pictures.h"
#include "system/ProgramIdentity.h"

#include <QGuiApplication>

inline void setApplicationIdentity()
{
    // The settings store's name. On X11 it is also the class part of every window's WM_CLASS,
    // whatever name the program was started by (the instance part follows argv[0]): the desktop
    // entry's StartupWMClass matches it.
    QCoreApplication::setApplicationName(Application_Name());
    // The desktop entry's id, which Wayland compositors take as the app id.
    QGuiApplication::setDesktopFileName(QStringLiteral(KIRODA_DESKTOP_ID));
    // The program icon at the sizes an X11 window manager is given, drawn at build time.
    QGuiApplication::setWindowIcon(Picture_Icon(
        {QStringLiteral(":/icons/kiroda-16.png"), QStringLiteral(":/icons/kiroda.png"),
         QStringLiteral(":/icons/kiroda-64.png"), QStringLiteral(":/icons/kiroda-128.png")}));
}
