/*
 * Passes help requests on to a viewer that lives in a separately loaded library. Each request goes
 * through viewer(), which loads the module when first needed, has it make the real viewer and
 * keeps that for later requests. Without a viewer the request ends there.
 */
#include "help/HelpModuleViewer.h"

#include "help/HelpModule.h"
#include "help/HelpProblems.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QWidget>

HelpModuleViewer::HelpModuleViewer(MessageBoxes *boxes, QString folder, QString cacheFolder)
    : m_boxes(boxes), m_folder(std::move(folder)), m_cacheFolder(std::move(cacheFolder))
{}

HelpModuleViewer::~HelpModuleViewer() = default;

void HelpModuleViewer::Show_Index(QWidget *owner)
{
    if (HelpViewer *help = viewer(owner))
        help->Show_Index(owner);
}

void HelpModuleViewer::Show_Contents(QWidget *owner)
{
    if (HelpViewer *help = viewer(owner))
        help->Show_Contents(owner);
}

void HelpModuleViewer::Show_Topic(QWidget *owner, int topicId)
{
    if (HelpViewer *help = viewer(owner))
        help->Show_Topic(owner, topicId);
}

QString HelpModuleViewer::modulePath() const
{
    const QString folder = m_folder.isEmpty() ? QCoreApplication::applicationDirPath() : m_folder;
    return QDir(folder).filePath(HelpModule::fileName());
}

HelpViewer *HelpModuleViewer::viewer(QWidget *owner)
{
    // Only success is kept: after a failure the next request looks for the module again, so a file
    // put back is found.
    if (m_viewer)
        return m_viewer.get();
    const QString path = modulePath();
    if (!QFileInfo::exists(path)) {
        HelpProblem::tell(*m_boxes, owner, HelpProblem::missingFile(path));
        return nullptr;
    }
    m_module.setFileName(path);
    // resolve() loads the library if needed and returns null both when loading fails and when the
    // function is not exported, so one check covers both.
    const auto make = reinterpret_cast<HelpModule::Maker>(m_module.resolve(HelpModule::MakerName));
    if (!make) {
        qWarning("%s", qPrintable(m_module.errorString()));
        HelpProblem::tell(*m_boxes, owner, HelpProblem::unreadableFile(path));
        return nullptr;
    }
    m_viewer.reset(make(m_boxes, QFileInfo(path).absolutePath(), m_cacheFolder));
    return m_viewer.get();
}
