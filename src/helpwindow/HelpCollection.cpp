#include "HelpCollection.h"

#include "help/HelpFileNames.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHelpEngine>
#include <QHelpEngineCore>
#include <QStandardPaths>

namespace {
const QString StampKey = QStringLiteral("KirodaHelpFile");

// What the collection was last made from: a moved, replaced or rebuilt help file gives a new
// stamp, and the collection is then filled again from it (its contents and index are copies).
QString fileStamp(const QFileInfo &file)
{
    return file.absoluteFilePath() + QLatin1Char('|') + QString::number(file.size()) +
           QLatin1Char('|') + QString::number(file.lastModified().toMSecsSinceEpoch());
}

HelpCollection::Problem registerFile(const QString &collectionFile, const QFileInfo &helpFile)
{
    QHelpEngineCore core(collectionFile);
    core.setReadOnly(false); // this one writes the collection; the window's engine only reads
    if (!core.setupData())
        return HelpCollection::Problem::CollectionUnwritable;

    const QString path = helpFile.absoluteFilePath();
    const QString stamp = fileStamp(helpFile);
    const QString ns = HelpFile::namespaceName();
    const bool current = core.registeredDocumentations().contains(ns) &&
                         QFileInfo(core.documentationFileName(ns)) == helpFile &&
                         core.customValue(StampKey).toString() == stamp;
    if (current)
        return HelpCollection::Problem::None;

    if (core.registeredDocumentations().contains(ns))
        core.unregisterDocumentation(ns);
    if (!core.registerDocumentation(path))
        return HelpCollection::Problem::FileUnreadable;
    core.setCustomValue(StampKey, stamp);
    return HelpCollection::Problem::None;
}
} // namespace

HelpCollection::Opened HelpCollection::open(const QString &helpFolder, const QString &cacheFolder,
                                            QObject *parent)
{
    const QFileInfo helpFile(QDir(helpFolder).filePath(HelpFile::fileName()));
    if (!helpFile.exists())
        return {nullptr, Problem::FileMissing};
    // A file that is not a help file of ours (unreadable, damaged, another namespace) is refused
    // before the collection is touched.
    if (!helpFile.isFile() || !helpFile.isReadable() ||
        QHelpEngineCore::namespaceName(helpFile.absoluteFilePath()) != HelpFile::namespaceName())
        return {nullptr, Problem::FileUnreadable};

    if (!QDir().mkpath(cacheFolder))
        return {nullptr, Problem::CollectionUnwritable};
    const QString collectionFile = QDir(cacheFolder).filePath(QStringLiteral("kiroda.qhc"));
    Problem problem = registerFile(collectionFile, helpFile);
    // The collection is only a cache of ours: a damaged one (a crash while it was written, a
    // stranger's file) is made again from the help file.
    if (problem == Problem::CollectionUnwritable && QFile::exists(collectionFile) &&
        QFile::remove(collectionFile))
        problem = registerFile(collectionFile, helpFile);
    if (problem != Problem::None)
        return {nullptr, problem};

    auto *engine = new QHelpEngine(collectionFile, parent);
    engine->setUsesFilterEngine(true);
    if (!engine->setupData()) {
        delete engine;
        return {nullptr, Problem::CollectionUnwritable};
    }
    return {engine, Problem::None};
}

QString HelpCollection::defaultCacheFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
        .filePath(QStringLiteral("help"));
}
