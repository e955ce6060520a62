#include "settings/IniFile.h"

#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryDir>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {
constexpr QByteArrayView Utf8Bom("\xEF\xBB\xBF");

// QSettings syncs what it writes to the disk and takes a lock file beside it: on the private
// copy that is only cost, which a memory filesystem keeps small.
QTemporaryDir scratchFolder()
{
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    const QString base = shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
    return QTemporaryDir(base + QStringLiteral("/kiroda-XXXXXX"));
}

// QSettings on a file of its own in a fresh temporary folder: nothing else in the process reads
// or writes that name, so its cache of parsed files cannot stand in for the real file.
QString privateIniPath(const QTemporaryDir &dir)
{
    return dir.filePath(QStringLiteral("settings.ini"));
}

IniValues valuesOf(QSettings &ini)
{
    IniValues values;
    const QStringList keys = ini.allKeys();
    for (const QString &key : keys)
        values.insert(key, ini.value(key));
    return values;
}
} // namespace

IniFileBytes Read_Ini_File(const QString &path)
{
    // errno tells a missing file from one that is there but closed to this user.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const bool missing = errno == ENOENT || errno == ENOTDIR;
        return {missing ? IniFileBytes::Status::Missing : IniFileBytes::Status::Unreadable, {}};
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {IniFileBytes::Status::Unreadable, {}};
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {IniFileBytes::Status::Unreadable, {}};
    return {IniFileBytes::Status::Read, std::move(bytes)};
}

ParsedIni Parse_Ini(const QByteArray &bytes, const QString &path)
{
    // QSettings of Qt 6 reads the keys after a byte-order mark but reports a format error for
    // the mark itself; it is parsed without it.
    const bool bom = bytes.startsWith(Utf8Bom);
    const QByteArrayView text =
        bom ? QByteArrayView(bytes).sliced(Utf8Bom.size()) : QByteArrayView(bytes);
    // Bytes that are not UTF-8 would be read as replacement characters and written back so.
    const bool utf8 = text.isValidUtf8();

    const QTemporaryDir dir = scratchFolder();
    QFile copy(privateIniPath(dir));
    const bool copied = dir.isValid() && copy.open(QIODevice::WriteOnly) &&
                        copy.write(text.data(), text.size()) == text.size() && copy.flush();
    copy.close();
    // Without a temporary folder the file is read in place, where the mark counts as an error.
    QSettings ini(copied ? copy.fileName() : path, QSettings::IniFormat);
    ParsedIni parsed{valuesOf(ini), utf8};
    // Read after valuesOf: the sections are parsed only when first asked for.
    if (ini.status() != QSettings::NoError)
        parsed.wellFormed = false;
    return parsed;
}

std::optional<QByteArray> Ini_Text(const IniValues &values)
{
    const QTemporaryDir dir = scratchFolder();
    if (!dir.isValid())
        return std::nullopt;
    {
        QSettings ini(privateIniPath(dir), QSettings::IniFormat);
        for (auto it = values.begin(); it != values.end(); ++it)
            ini.setValue(it.key(), it.value());
        ini.sync();
        if (ini.status() != QSettings::NoError)
            return std::nullopt;
    }
    QFile file(privateIniPath(dir));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

IniWrite Write_Ini_File(const QString &path, const QByteArray &bytes, int lockWaitMs)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return IniWrite::Unwritable;
    QLockFile lock(path + QStringLiteral(".lock"));
    if (!lock.tryLock(lockWaitMs))
        return lock.error() == QLockFile::LockFailedError ? IniWrite::Busy : IniWrite::Unwritable;
    // QSaveFile refuses a file that is not writable, writes a new file beside it and renames it
    // over the old one only when every byte got there: a full disk leaves the old file whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return IniWrite::Unwritable;
    if (file.write(bytes) != bytes.size())
        return IniWrite::Unwritable; // the new file is discarded with the QSaveFile
    return file.commit() ? IniWrite::Written : IniWrite::Unwritable;
}
