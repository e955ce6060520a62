// The entry of the help window's module (HelpModule): the one symbol it exports.
#include "QtHelpViewer.h"

#include "help/HelpModule.h"

#include <type_traits>

extern "C" Q_DECL_EXPORT HelpViewer *
Kiroda_Make_Help_Viewer(MessageBoxes *boxes, const QString &helpFolder, const QString &cacheFolder)
{
    return new QtHelpViewer(boxes, helpFolder, cacheFolder);
}

// The loader calls it through this type.
static_assert(std::is_same_v<decltype(&Kiroda_Make_Help_Viewer), HelpModule::Maker>);
