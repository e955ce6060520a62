// The page view of the help window: a text browser that reads qthelp:// pages, style sheets
// and pictures out of the help file.
#pragma once

#include <QTextBrowser>

class QHelpEngineCore;

class HelpBrowser final : public QTextBrowser
{
    Q_OBJECT
public:
    HelpBrowser(QHelpEngineCore *engine, QWidget *parent = nullptr);

    QVariant loadResource(int type, const QUrl &name) override;

protected:
    void doSetSource(const QUrl &url, QTextDocument::ResourceType type) override;

private:
    QHelpEngineCore *m_engine;
};
