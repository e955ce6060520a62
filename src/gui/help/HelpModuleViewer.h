// The program's help viewer: the help window's module (HelpModule), loaded from the program's
// folder at the first request for help, and its viewer asked from then on. When the module is
// missing or cannot be loaded the user is told so, as of a help file.
#pragma once

#include "help/HelpViewer.h"

#include <QLibrary>
#include <QString>

#include <memory>

class MessageBoxes;

class HelpModuleViewer final : public HelpViewer
{
public:
    // folder holds the module and the help file (the program's own folder when empty);
    // cacheFolder takes the per-user collection (the user's cache folder when empty).
    explicit HelpModuleViewer(MessageBoxes *boxes, QString folder = {}, QString cacheFolder = {});
    ~HelpModuleViewer() override;

    void Show_Index(QWidget *owner) override;
    void Show_Contents(QWidget *owner) override;
    void Show_Topic(QWidget *owner, int topicId) override;

    QString modulePath() const;

private:
    // The module's viewer, loaded now if need be; null after telling the user why there is none.
    HelpViewer *viewer(QWidget *owner);

    MessageBoxes *m_boxes;
    QString m_folder;
    QString m_cacheFolder;
    QLibrary m_module; // never unloaded: the viewer's code and its windows live in it
    std::unique_ptr<HelpViewer> m_viewer;
};
