// Which program a freedesktop.org desktop opens a kind of address with: the default desktop
// entry for a MIME type such as x-scheme-handler/mailto. Asked of xdg-mime (which knows each
// desktop's rules); read from the files it reads when xdg-mime is missing or hangs.
#pragma once

#include <QString>

// The desktop entry ("thunderbird.desktop"), or the empty text when none is set up.
QString Default_Handler(const QString &mimeType, const QString &xdgMimeProgram);
// The same answer read from the files, in xdg-mime's order: the defaults of the mimeapps.list
// files (user's before system's; the first entry whose desktop file exists), then
// defaults.list and mimeinfo.cache, then any installed program that declares the type.
QString Default_Handler_From_Files(const QString &mimeType);
