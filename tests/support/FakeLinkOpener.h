// Links for tests: says whether a mail program and a browser are there, as told, and records
// the addresses it was asked to open instead of starting anything.
#pragma once

#include "about/LinkOpener.h"

#include <QList>
#include <QUrl>

class FakeLinkOpener final : public LinkOpener
{
public:
    bool hasMailProgram() override { return mailInstalled; }
    bool hasWebBrowser() override { return browserInstalled; }
    void open(const QUrl &url) override { opened.append(url); }

    bool mailInstalled = true;
    bool browserInstalled = true;
    QList<QUrl> opened;
};
