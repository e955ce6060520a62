// The help window's module (src/helpwindow): a library of its own beside the program, loaded
// the first time help is asked for, so that the start of the program pays neither for it nor
// for Qt Help and Qt SQL, which it links.
#pragma once

#include <QString>

class HelpViewer;
class MessageBoxes;

namespace HelpModule {
// Its file in the program's folder (the build names it: KIRODA_HELP_MODULE_FILE).
inline QString fileName()
{
    return QStringLiteral(KIRODA_HELP_MODULE_FILE);
}

// The one function it exports, by this name: the help viewer over the help file of helpFolder,
// keeping its per-user collection in cacheFolder (the user's cache when empty). The caller
// owns the viewer.
inline constexpr char MakerName[] = "Kiroda_Make_Help_Viewer";
using Maker = HelpViewer *(*)(MessageBoxes *boxes, const QString &helpFolder,
                              const QString &cacheFolder);
} // namespace HelpModule
