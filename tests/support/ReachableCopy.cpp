/*
 * Gives the path of a program that a user without rights to the build tree can start. A caller who
 * is not root gets the build's own path. For root, the files are placed in a folder kept for the
 * life of the process, below a temporary folder whose whole path others may pass through.
 */
#include "support/ReachableCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace {
// Reads errno, so it has to come before another system call overwrites it.
QString systemError(const QString &what)
{
    return QStringLiteral("%1: %2").arg(what, QString::fromLocal8Bit(std::strerror(errno)));
}

// Whether others may pass through this folder and every folder above it.
bool othersPassThrough(const QString &folder)
{
    // Symbolic links are resolved first, so the folders checked are the real ones; a path that
    // does not exist gives an empty text.
    QString path = QFileInfo(folder).canonicalFilePath();
    if (path.isEmpty())
        return false;
    for (;;) {
        struct stat st = {};
        if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !(st.st_mode & S_IXOTH))
            return false;
        if (path == QDir::rootPath())
            return true;
        path = QFileInfo(path).path();
    }
}

// A hard link shares the file's mode: good enough only where others may already read the file
// (and run it, where its owner may).
bool othersMayUse(const struct stat &st)
{
    // 0644 and 0755 pass; 0600 fails, and so does 0744, which the owner may run but others may
    // not.
    return (st.st_mode & S_IROTH) && (!(st.st_mode & S_IXUSR) || (st.st_mode & S_IXOTH));
}

QString placeIn(const QString &folder, const QString &file)
{
    // A name already in the folder counts as placed, so asking again for the same file does
    // nothing.
    const QString target = folder + QLatin1Char('/') + QFileInfo(file).fileName();
    if (QFileInfo::exists(target))
        return {};
    const QByteArray from = QFile::encodeName(file);
    const QByteArray to = QFile::encodeName(target);
    struct stat st = {};
    if (::stat(from.constData(), &st) != 0)
        return systemError(QStringLiteral("cannot read %1").arg(file));
    // Across file systems, or where the link is refused, the bytes are copied.
    if (othersMayUse(st) && ::link(from.constData(), to.constData()) == 0)
        return {};
    if (!QFile::copy(file, target))
        return QStringLiteral("cannot copy %1 to %2").arg(file, folder);
    // Only a copy gets here: a chmod on a hard link would change the build's own file too. 0700
    // becomes 0755 and 0600 becomes 0644.
    const mode_t mode = (st.st_mode & S_IXUSR) ? 0755 : 0644;
    if (::chmod(to.constData(), mode) != 0)
        return systemError(QStringLiteral("cannot open %1 to others").arg(target));
    return {};
}
} // namespace

namespace ReachableCopy {

QString temporaryFolder()
{
    const QString temporary = QDir::tempPath();
    return othersPassThrough(temporary) ? temporary : QStringLiteral("/tmp");
}

QString folderWith(const QStringList &files, QString *failure)
{
    // Removed with the process's static objects at its exit.
    static std::unique_ptr<QTemporaryDir> folder;
    if (!folder) {
        auto made = std::make_unique<QTemporaryDir>(temporaryFolder() +
                                                    QStringLiteral("/kiroda-copy-XXXXXX"));
        if (!made->isValid()) {
            *failure = QStringLiteral("cannot make a folder in %1: %2")
                           .arg(temporaryFolder(), made->errorString());
            return {};
        }
        // QTemporaryDir makes its folder for the owner alone.
        if (::chmod(QFile::encodeName(made->path()).constData(), 0755) != 0) {
            *failure = systemError(QStringLiteral("cannot open %1 to others").arg(made->path()));
            return {};
        }
        // Kept only once it is open to others; after a failure above, the folder is removed and
        // the next call starts afresh.
        folder = std::move(made);
    }
    for (const QString &file : files) {
        const QString why = placeIn(folder->path(), file);
        if (!why.isEmpty()) {
            *failure = why;
            return {};
        }
    }
    return folder->path();
}

QString program(QString *failure)
{
    if (::geteuid() != 0)
        return QStringLiteral(KIRODA_RUNTIME_DIR "/kiroda");
    // Declared before folder, whose initialiser writes to it. Both last for the process, so a
    // failure is remembered and reported again, not retried.
    static QString why;
    static const QString folder =
        folderWith(QStringLiteral(KIRODA_PROGRAM_FILES).split(QLatin1Char('|')), &why);
    if (folder.isEmpty()) {
        *failure = why;
        return QString();
    }
    return folder + QStringLiteral("/kiroda");
}
} // namespace ReachableCopy
