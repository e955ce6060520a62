// How the about box reaches the user's mail program and web browser. The program uses
// DesktopLinkOpener (the desktop's default handlers); tests a fake that records.
#pragma once

class QUrl;

class LinkOpener
{
public:
    virtual ~LinkOpener() = default;
    // Is there a program that takes mailto: addresses?
    virtual bool hasMailProgram() = 0;
    // Is there a web browser?
    virtual bool hasWebBrowser() = 0;
    // Hands the address to its program and returns at once; the program is not waited for.
    virtual void open(const QUrl &url) = 0;
};
