#include "settings/IniFile.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

int retried(const auto &call)
{
    int result;
    do {
        result = call();
    } while (result < 0 && errno == EINTR);
    return result;
}

bool writeAll(int fd, const QByteArray &bytes)
{
    const char *at = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, at, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        at += written;
        left -= written;
    }
    return true;
}

void syncFolder(const QString &folder)
{
    const int fd = ::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd); // some file systems cannot sync a folder; the file itself is synced
    ::close(fd);
}
} // namespace

IniFileBytes IniFile::Read(const QString &path)
{
    // Non-blocking: a FIFO opened for reading would wait for a writer for ever.
    const int fd = retried([&] {
        return ::open(encoded(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    });
    if (fd < 0) {
        const bool missing = errno == ENOENT || errno == ENOTDIR;
        return {missing ? IniFileBytes::Status::Missing : IniFileBytes::Status::Unreadable, {}};
    }
    IniFileBytes file{IniFileBytes::Status::Unreadable, {}};
    struct stat st = {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= MaxFileSize) {
        // Read to the end, whatever the size said: the file may grow, but not past the limit.
        QByteArray bytes(qsizetype(st.st_size) + 1, Qt::Uninitialized);
        qsizetype got = 0;
        bool failed = false;
        for (;;) {
            if (got == bytes.size()) {
                if (bytes.size() > MaxFileSize) {
                    failed = true;
                    break;
                }
                bytes.resize(std::min<qsizetype>(bytes.size() * 2, MaxFileSize + 1));
            }
            const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                failed = true;
                break;
            }
            if (n == 0)
                break;
            got += n;
        }
        if (!failed && got <= MaxFileSize) {
            bytes.truncate(got);
            file = {IniFileBytes::Status::Read, std::move(bytes)};
        }
    }
    ::close(fd);
    return file;
}

QString IniFile::Real_Path(const QString &path)
{
    QByteArray current = encoded(QFileInfo(path).absoluteFilePath());
    for (int hops = 0; hops < 40; ++hops) { // as many as the kernel follows
        // The folder without links, so that every way to the file ends in one name.
        const qsizetype slash = current.lastIndexOf('/');
        const QByteArray folder = slash > 0 ? current.left(slash) : QByteArray("/");
        if (char *real = ::realpath(folder.constData(), nullptr)) {
            const QByteArray name = current.mid(slash + 1);
            current = QByteArray(real) + (std::strcmp(real, "/") == 0 ? "" : "/") + name;
            std::free(real);
        }
        char target[PATH_MAX];
        const ssize_t length = ::readlink(current.constData(), target, sizeof target);
        if (length <= 0 || length >= ssize_t(sizeof target))
            break; // no link (or none that can be followed): the file itself
        const QByteArray linked(target, length);
        current =
            linked.startsWith('/') ? linked : current.left(current.lastIndexOf('/') + 1) + linked;
    }
    return QFile::decodeName(current);
}

QString IniFile::Lock_Path(const QString &realPath)
{
    return realPath + QStringLiteral(".lock");
}

IniFile::WriteLock::WriteLock(const QString &realPath, int waitMs)
{
    const QByteArray lock = encoded(Lock_Path(realPath));
    const auto create = [&] {
        return retried([&] {
            return ::open(lock.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
        });
    };
    m_fd = create();
    // The store's folder on a first start (or removed since): made, with its parents.
    if (m_fd < 0 && errno == ENOENT && QDir().mkpath(QFileInfo(realPath).absolutePath()))
        m_fd = create();
    // flock needs no write access: a lock file that is read-only to this user (or a folder at its
    // place) still locks.
    if (m_fd < 0)
        m_fd = retried([&] { return ::open(lock.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW); });
    if (m_fd < 0)
        return; // where no lock file can be made, no file can be written either
    const QDeadlineTimer deadline(waitMs);
    for (int pause = 2;; pause = std::min(pause * 2, 25)) {
        if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
            m_result = Result::Done;
            return;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            // A file system without locks: written without one, as before any lock existed.
            m_result = Result::Done;
            return;
        }
        if (deadline.hasExpired()) {
            m_result = Result::Busy;
            return;
        }
        QThread::msleep(
            ulong(std::min<qint64>(pause, std::max<qint64>(1, deadline.remainingTime()))));
    }
}

IniFile::WriteLock::~WriteLock()
{
    if (m_fd >= 0)
        ::close(m_fd); // drops the lock
}

IniFile::Result IniFile::Replace(const QString &realPath, const QByteArray &bytes)
{
    const QByteArray target = encoded(realPath);
    const QByteArray temporary = encoded(realPath + QStringLiteral(".new"));
    struct stat st = {};
    const bool exists = ::stat(target.constData(), &st) == 0;
    // A file that is not writable stays as it is, as a read-only file is meant to.
    if (exists && (!S_ISREG(st.st_mode) || ::access(target.constData(), W_OK) != 0))
        return Result::Unwritable;
    const mode_t mode = exists ? (st.st_mode & 07777) : 0666;
    const auto create = [&] {
        return retried([&] {
            return ::open(temporary.constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        });
    };
    int fd = create();
    // Left by a write that was killed: the lock is held, so no other writer is using it.
    if (fd < 0 && errno == EEXIST && ::unlink(temporary.constData()) == 0)
        fd = create();
    if (fd < 0)
        return Result::Unwritable;
    bool written = writeAll(fd, bytes);
    if (exists) {
        // The file's own mode and owner, not the ones the umask and this user would give.
        written = written && ::fchmod(fd, mode) == 0;
        if (st.st_uid != ::geteuid() || st.st_gid != ::getegid()) {
            [[maybe_unused]] const int owner = ::fchown(fd, st.st_uid, st.st_gid);
        }
    }
    written = written && ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    if (!written || ::rename(temporary.constData(), target.constData()) != 0) {
        ::unlink(temporary.constData());
        return Result::Unwritable;
    }
    syncFolder(QFileInfo(realPath).absolutePath());
    return Result::Done;
}
