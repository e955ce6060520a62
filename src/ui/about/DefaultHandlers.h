// Which program a freedesktop.org desktop opens a kind of address with: the default desktop
// entry for a MIME type such as x-scheme-handler/mailto. Asked of xdg-mime (which knows each
// desktop's rules); read from the mimeapps.list files when xdg-mime is missing or hangs.
#pragma once

#include <QString>

// The desktop entry ("thunderbird.desktop"), or the empty text when none is set up.
QString Default_Handler(const QString &mimeType, const QString &xdgMimeProgram);
// The mimeapps.list reading alone: the first entry of [Default Applications] whose desktop
// file exists, in the order the desktop entry standard gives (user files before system files).
QString Default_Handler_From_Mimeapps(const QString &mimeType);
