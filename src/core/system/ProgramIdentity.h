// What the program calls itself: the application name of the settings store and of the message
// boxes' default title, and the version the splash window and the about box show.
#pragma once

#include "BuildSettings.h"

#include <QString>

inline QString Application_Name()
{
    return QStringLiteral("KIRODA");
}

// "Ver.2.1.0": the version the program is built as (the project version of the build).
inline QString Version_Text()
{
    return QStringLiteral("Ver.") + QStringLiteral(KIRODA_VERSION_TEXT);
}
