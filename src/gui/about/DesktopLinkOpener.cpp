#include "about/DesktopLinkOpener.h"

#include "about/DefaultHandlers.h"

#include <QDesktopServices>
#include <QStandardPaths>
#include <QUrl>

DesktopLinkOpener::DesktopLinkOpener(QString xdgMimeProgram) : m_xdgMime(std::move(xdgMimeProgram))
{}

bool DesktopLinkOpener::hasMailProgram()
{
    return !Default_Handler(QStringLiteral("x-scheme-handler/mailto"), m_xdgMime).isEmpty();
}

bool DesktopLinkOpener::hasWebBrowser()
{
    // A browser named in $BROWSER is what xdg-open and Qt use first where no desktop is running.
    const QString named = QString::fromLocal8Bit(qgetenv("BROWSER"))
                              .section(QLatin1Char(':'), 0, 0) // a list of browsers: the first
                              .section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
    if (!named.isEmpty() && !QStandardPaths::findExecutable(named).isEmpty())
        return true;
    return !Default_Handler(QStringLiteral("x-scheme-handler/https"), m_xdgMime).isEmpty() ||
           !Default_Handler(QStringLiteral("x-scheme-handler/http"), m_xdgMime).isEmpty();
}

void DesktopLinkOpener::open(const QUrl &url)
{
    // Starts xdg-open (or the desktop's equivalent) detached; the program is not waited for and
    // its result is not reported.
    QDesktopServices::openUrl(url);
}
