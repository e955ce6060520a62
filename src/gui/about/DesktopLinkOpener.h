// The about box's links on a freedesktop.org desktop: the default handlers of mailto: and of
// web addresses, and the desktop's way of opening an address.
#pragma once

#include "about/LinkOpener.h"

#include <QString>

class DesktopLinkOpener final : public LinkOpener
{
public:
    // The program asked for the default handlers; tests name a missing or a slow one.
    explicit DesktopLinkOpener(QString xdgMimeProgram = QStringLiteral("xdg-mime"));

    bool hasMailProgram() override;
    bool hasWebBrowser() override;
    void open(const QUrl &url) override;

private:
    QString m_xdgMime;
};
