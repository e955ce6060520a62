#include "QtHelpViewer.h"

#include "feedback/MessageBoxes.h"
#include "help/HelpFileNames.h"
#include "help/HelpProblems.h"
#include "HelpCollection.h"
#include "HelpWindow.h"

#include <QCoreApplication>
#include <QDir>

QtHelpViewer::QtHelpViewer(MessageBoxes *boxes, QString helpFolder, QString cacheFolder)
    : m_boxes(boxes), m_helpFolder(std::move(helpFolder)), m_cacheFolder(std::move(cacheFolder))
{}

QtHelpViewer::~QtHelpViewer()
{
    // Widgets may only go while the application object exists; after it has gone the window
    // has gone with the process's windows.
    if (QCoreApplication::instance())
        delete m_window;
}

void QtHelpViewer::Show_Index(QWidget *owner)
{
    if (HelpWindow *window = ensureWindow(owner))
        window->showIndexView();
}

void QtHelpViewer::Show_Contents(QWidget *owner)
{
    if (HelpWindow *window = ensureWindow(owner))
        window->showContentsView();
}

void QtHelpViewer::Show_Topic(QWidget *owner, int topicId)
{
    if (HelpWindow *window = ensureWindow(owner))
        window->showTopic(topicId);
}

HelpWindow *QtHelpViewer::window() const
{
    return m_window;
}

QString QtHelpViewer::helpFolder() const
{
    // The program's own folder, whatever the current directory is.
    return m_helpFolder.isEmpty() ? QCoreApplication::applicationDirPath() : m_helpFolder;
}

QString QtHelpViewer::helpFilePath() const
{
    return QDir(helpFolder()).filePath(HelpFile::fileName());
}

HelpWindow *QtHelpViewer::ensureWindow(QWidget *owner)
{
    if (m_window)
        return m_window;

    const QString cacheFolder =
        m_cacheFolder.isEmpty() ? HelpCollection::defaultCacheFolder() : m_cacheFolder;
    const HelpCollection::Opened opened = HelpCollection::open(helpFolder(), cacheFolder, nullptr);
    if (!opened.engine) {
        QString text;
        switch (opened.problem) {
        case HelpCollection::Problem::FileMissing:
            text = HelpProblem::missingFile(helpFilePath());
            break;
        case HelpCollection::Problem::FileUnreadable:
            text = HelpProblem::unreadableFile(helpFilePath());
            break;
        case HelpCollection::Problem::CollectionUnwritable:
        case HelpCollection::Problem::None:
            text = QStringLiteral("ヘルプの目次と索引を「%1」に作成できません。　")
                       .arg(QDir::toNativeSeparators(cacheFolder));
            break;
        }
        HelpProblem::tell(*m_boxes, owner, text);
        return nullptr;
    }

    m_window = new HelpWindow(opened.engine);
    m_window->setAttribute(Qt::WA_DeleteOnClose);
    // The window goes before the application object does; it is no child of any window of
    // the program, so that closing the window that opened it leaves it open.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, m_window,
                     [window = m_window] { delete window; });
    return m_window;
}
