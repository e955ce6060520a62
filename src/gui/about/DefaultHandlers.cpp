/*
 * Finds the desktop entry that opens a MIME type, first by running xdg-mime and, when that run
 * fails, by reading the association files directly. The file search goes from explicit defaults
 * through the caches to what the desktop files themselves declare, and stops at the first hit.
 * Nothing is kept between calls, so a later call sees changed associations, and the caller's
 * thread waits for the result.
 */
#include "about/DefaultHandlers.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace {
// xdg-mime answers from files; a few hundred ms is plenty. It is cut off rather than let
// freeze the about box.
constexpr int XdgMimeTimeoutMs = 2000;

// Asks xdg-mime; false when it could not answer (not installed, crashed, too slow).
bool askXdgMime(const QString &program, const QString &mimeType, QString &handler)
{
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        return false;
    QProcess query;
    query.start(path, {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    if (!query.waitForStarted(XdgMimeTimeoutMs))
        return false;
    if (!query.waitForFinished(XdgMimeTimeoutMs)) {
        // Waiting again after the kill lets the child end before query is destroyed, since a
        // QProcess must not be destroyed while its process still runs.
        query.kill();
        query.waitForFinished(XdgMimeTimeoutMs);
        return false;
    }
    if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0)
        return false;
    // Trimming takes off the newline after the name. Empty output with exit code 0 still counts as
    // an answer, namely that no default is set.
    handler = QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
    return true;
}

// The mimeapps.list files, most important first: the desktop's own files before the shared
// ones, the user's configuration before the system's, then the data folders.
QStringList mimeappsFiles()
{
    QStringList names;
    const QStringList desktops = QString::fromLocal8Bit(qgetenv("XDG_CURRENT_DESKTOP"))
                                     .split(QLatin1Char(':'), Qt::SkipEmptyParts);
    // With "ubuntu:GNOME" the names are ubuntu-mimeapps.list, gnome-mimeapps.list and
    // mimeapps.list, in that order; with the variable unset only the last remains.
    for (const QString &desktop : desktops)
        names.append(desktop.toLower() + QStringLiteral("-mimeapps.list"));
    names.append(QStringLiteral("mimeapps.list"));

    QStringList files;
    const QStringList dirs =
        QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation) +
        QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
    // The folder is the outer loop, so a plain mimeapps.list in an earlier folder outranks a
    // desktop's own file in a later one.
    for (const QString &dir : dirs) {
        for (const QString &name : names)
            files.append(dir + QLatin1Char('/') + name);
    }
    return files;
}

// The entries a file lists for the type in the section, in order.
QStringList entriesIn(const QString &fileName, const QString &section, const QString &mimeType)
{
    QFile file(fileName);
    // An absent file is ordinary here: it gives no entries and the search moves on.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    bool inSection = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inSection = line == QLatin1Char('[') + section + QLatin1Char(']');
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (!inSection || equals < 0 || line.left(equals).trimmed() != mimeType)
            continue;
        // The first matching line decides. "a.desktop;b.desktop;" gives two entries, the empty
        // piece after the last semicolon being dropped.
        return line.mid(equals + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    }
    return {};
}

// The first of the entries whose desktop file is installed.
QString firstInstalled(const QStringList &entries)
{
    for (const QString &entry : entries) {
        const QString name = entry.trimmed();
        // An entry left behind by a removed program is passed over, so it cannot hide an installed
        // one after it.
        if (!QStandardPaths::locate(QStandardPaths::ApplicationsLocation, name).isEmpty())
            return name;
    }
    return {};
}

// An installed desktop file that lists the type among the types it opens.
QString declaringProgram(const QString &mimeType)
{
    const QStringList dirs =
        QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
    for (const QString &dir : dirs) {
        QDirIterator it(dir, {QStringLiteral("*.desktop")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
                continue;
            while (!file.atEnd()) {
                const QString line = QString::fromUtf8(file.readLine()).trimmed();
                // 9 is the length of "MimeType=". Whole list items are compared, so
                // x-scheme-handler/https does not pass for x-scheme-handler/http.
                if (line.startsWith(QLatin1String("MimeType=")) &&
                    line.mid(9).split(QLatin1Char(';')).contains(mimeType))
                    return it.fileName();
            }
        }
    }
    return {};
}
} // namespace

QString Default_Handler_From_Files(const QString &mimeType)
{
    for (const QString &file : mimeappsFiles()) {
        const QString name =
            firstInstalled(entriesIn(file, QStringLiteral("Default Applications"), mimeType));
        if (!name.isEmpty())
            return name;
    }
    const QStringList dirs =
        QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
    // Both files of one folder are tried before the next folder, so an earlier folder's
    // mimeinfo.cache outranks a later one's defaults.list.
    for (const QString &dir : dirs) {
        const QString fromDefaults =
            firstInstalled(entriesIn(dir + QStringLiteral("/defaults.list"),
                                     QStringLiteral("Default Applications"), mimeType));
        if (!fromDefaults.isEmpty())
            return fromDefaults;
        const QString fromCache = firstInstalled(entriesIn(dir + QStringLiteral("/mimeinfo.cache"),
                                                           QStringLiteral("MIME Cache"), mimeType));
        if (!fromCache.isEmpty())
            return fromCache;
    }
    return declaringProgram(mimeType);
}

QString Default_Handler(const QString &mimeType, const QString &xdgMimeProgram)
{
    QString handler;
    // An empty answer is returned as it is; only a failed run leads to the files.
    if (askXdgMime(xdgMimeProgram, mimeType, handler))
        return handler;
    return Default_Handler_From_Files(mimeType);
}
