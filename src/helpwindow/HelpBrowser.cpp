#include "HelpBrowser.h"

#include "design/DesignFonts.h"

#include <QDesktopServices>
#include <QHelpEngineCore>

namespace {
bool isHelpUrl(const QUrl &url)
{
    return url.scheme() == QLatin1String("qthelp");
}
} // namespace

HelpBrowser::HelpBrowser(QHelpEngineCore *engine, QWidget *parent)
    : QTextBrowser(parent), m_engine(engine)
{
    setObjectName(QStringLiteral("helpBrowser"));
    setOpenLinks(true);
    setOpenExternalLinks(false);
    document()->setDefaultFont(Design_Font(DesignFace::ProportionalGothic, 10.5));
}

QVariant HelpBrowser::loadResource(int type, const QUrl &name)
{
    if (isHelpUrl(name))
        return m_engine->fileData(name);
    return QTextBrowser::loadResource(type, name);
}

void HelpBrowser::doSetSource(const QUrl &url, QTextDocument::ResourceType type)
{
    // Pages of the help file are shown here; anything else (a web address) goes to the
    // desktop's own program, and the page stays.
    if (!isHelpUrl(url) && !url.isRelative()) {
        QDesktopServices::openUrl(url);
        return;
    }
    QTextBrowser::doSetSource(url, type);
}
