// Facts of the compiled help file that the viewer and the pages agree on.
#pragma once

#include <QString>

namespace HelpFile {
// The one help file, beside the program.
inline QString fileName()
{
    return QStringLiteral("kiroda.qch");
}
// Namespace and virtual folder of resources/help/kiroda.qhp: pages are qthelp://NS/FOLDER/page.
inline QString namespaceName()
{
    return QStringLiteral("kiroda.help");
}
inline QString virtualFolder()
{
    return QStringLiteral("doc");
}
// The page shown first, and for a topic number the file does not know.
inline QString startPage()
{
    return QStringLiteral("index.html");
}
} // namespace HelpFile
