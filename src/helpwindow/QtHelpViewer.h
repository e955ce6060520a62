// The help viewer of the program: the help file beside the program, shown in the one help
// window of the process (HelpWindow).
#pragma once

#include "help/HelpViewer.h"

#include <QPointer>
#include <QString>

class HelpWindow;
class MessageBoxes;

class QtHelpViewer final : public HelpViewer
{
public:
    // helpFolder holds kiroda.qch (the program's own folder when empty); cacheFolder takes the
    // per-user collection (the user's cache folder when empty). Tests pass folders of their own.
    explicit QtHelpViewer(MessageBoxes *boxes, QString helpFolder = {}, QString cacheFolder = {});
    ~QtHelpViewer() override;

    void Show_Index(QWidget *owner) override;
    void Show_Contents(QWidget *owner) override;
    void Show_Topic(QWidget *owner, int topicId) override;

    // The help window while it is open, else null.
    HelpWindow *window() const;
    QString helpFilePath() const;

private:
    // The open window, or a new one; null after telling the user why there is none.
    HelpWindow *ensureWindow(QWidget *owner);
    QString helpFolder() const;

    MessageBoxes *m_boxes;
    QString m_helpFolder;
    QString m_cacheFolder;
    QPointer<HelpWindow> m_window;
};
