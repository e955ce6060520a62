#include "settings/IniFile.h"

#include <QDir>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
using StoreRules::Open_Beside;

int retried(const auto &call)
{
    int result;
    do {
        result = call();
    } while (result < 0 && errno == EINTR);
    return result;
}

bool writeAll(int fd, const QByteArray &bytes, off_t offset = -1)
{
    const char *at = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written =
            offset < 0 ? ::write(fd, at, size_t(left)) : ::pwrite(fd, at, size_t(left), offset);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        at += written;
        left -= written;
        if (offset >= 0)
            offset += written;
    }
    return true;
}

// The whole of an open regular file of at most the limit, read to its end whatever its size
// said: it may grow, but not past the limit.
IniFileBytes readOpen(int fd)
{
    IniFileBytes file{IniFileBytes::Status::Unreadable, {}};
    struct stat st = {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > IniFile::MaxFileSize)
        return file;
    QByteArray bytes(qsizetype(st.st_size) + 1, Qt::Uninitialized);
    qsizetype got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (bytes.size() > IniFile::MaxFileSize)
                return file;
            bytes.resize(std::min<qsizetype>(bytes.size() * 2, IniFile::MaxFileSize + 1));
        }
        const ssize_t n = ::pread(fd, bytes.data() + got, size_t(bytes.size() - got), got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return file;
        if (n == 0)
            break;
        got += n;
    }
    if (got > IniFile::MaxFileSize)
        return file;
    bytes.truncate(got);
    return {IniFileBytes::Status::Read, std::move(bytes)};
}

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool unchanged(const struct stat &a, const struct stat &b)
{
    return sameFile(a, b) && a.st_size == b.st_size && a.st_mtim.tv_sec == b.st_mtim.tv_sec &&
           a.st_mtim.tv_nsec == b.st_mtim.tv_nsec && a.st_ctim.tv_sec == b.st_ctim.tv_sec &&
           a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

// The record lock crudini and lockf() take (theirs is a process's, this one the open file's:
// the two conflict).
int recordLock(int fd)
{
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &lock);
}
} // namespace

IniFileBytes IniFile::Read(const QString &realPath)
{
    // Non-blocking: a FIFO opened for reading would wait for a writer for ever.
    const int fd = retried([&] {
        return ::open(QFile::encodeName(realPath).constData(),
                      O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
    });
    if (fd < 0) {
        const bool missing = errno == ENOENT || errno == ENOTDIR;
        return {missing ? IniFileBytes::Status::Missing : IniFileBytes::Status::Unreadable, {}};
    }
    IniFileBytes file = readOpen(fd);
    ::close(fd);
    return file;
}

IniFile::Transaction::Transaction(const QString &path, int waitMs)
    : m_place(Find_Store_Place(path)), m_deadline(waitMs)
{
    // A first start, or one whose file is not a regular one: nothing is made beside it.
    if (m_place.refused() || (m_place.exists && !m_place.regular))
        return;
    const QByteArray folder = QFile::encodeName(m_place.folder);
    const auto openFolder = [&] {
        return retried([&] {
            return ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        });
    };
    m_folder = openFolder();
    if (m_folder < 0 && errno == ENOENT && StoreRules::Make_Folder(m_place.folder))
        m_folder = openFolder();
    struct stat st = {};
    if (m_folder < 0 || ::fstat(m_folder, &st) != 0 ||
        StoreRules::Folder_Refusal(st) != StoreRefusal::None)
        return;

    const QString lockName = m_place.name + QStringLiteral(".lock");
    m_lock = Open_Beside(m_folder, lockName, O_RDWR | O_CREAT, 0600);
    // flock needs no write access: a lock file that is read-only to this user (root's, or a folder
    // at its place) still locks.
    if (m_lock < 0 && (errno == EISDIR || errno == EACCES))
        m_lock = Open_Beside(m_folder, lockName, O_RDONLY);
    if (m_lock < 0 || ::fstat(m_lock, &st) != 0 || !StoreRules::Trusted_Owner(st))
        return; // where no lock file can be made, no file can be written either
    // One that others could open blocks every save by holding its lock: it becomes the user's
    // alone (an older version made it 0644).
    if (S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) != 0)
        ::fchmod(m_lock, 0600);
    m_result = waitFor([this] {
        if (::flock(m_lock, LOCK_EX | LOCK_NB) == 0)
            return 1;
        // A file system without locks: written without one, as before any lock existed.
        return errno == EWOULDBLOCK || errno == EINTR ? 0 : 1;
    });
    if (m_result == Result::Done)
        m_result = lockFile();
}

IniFile::Transaction::~Transaction()
{
    for (int fd : {m_file, m_lock, m_folder}) {
        if (fd >= 0)
            ::close(fd); // drops the locks
    }
}

// Calls attempt until it succeeds (1), fails (-1, Unwritable) or the wait is over (Busy).
IniFile::Result IniFile::Transaction::waitFor(const auto &attempt)
{
    for (int pause = 2;; pause = std::min(pause * 2, 25)) {
        const int outcome = attempt();
        if (outcome != 0)
            return outcome > 0 ? Result::Done : Result::Unwritable;
        if (m_deadline.hasExpired())
            return Result::Busy;
        QThread::msleep(
            ulong(std::min<qint64>(pause, std::max<qint64>(1, m_deadline.remainingTime()))));
    }
}

// The record lock on the file the name stands for once it is held: a file renamed over it while
// waiting is locked in its turn.
IniFile::Result IniFile::Transaction::lockFile()
{
    if (m_file >= 0)
        ::close(m_file);
    m_file = -1;
    for (;;) {
        m_file = Open_Beside(m_folder, m_place.name, O_RDWR);
        if (m_file < 0) {
            // None yet: the rename makes it, and refuses if another writer made one meanwhile.
            return errno == ENOENT ? Result::Done : Result::Unwritable;
        }
        struct stat locked = {};
        if (::fstat(m_file, &locked) != 0 || !S_ISREG(locked.st_mode) ||
            StoreRules::File_Refusal(locked) != StoreRefusal::None)
            return Result::Unwritable;
        const Result got = waitFor([this] {
            if (recordLock(m_file) == 0)
                return 1;
            // No record locks here (an old kernel, some network file systems): flock alone.
            return errno == EAGAIN || errno == EACCES || errno == EINTR ? 0 : 1;
        });
        if (got != Result::Done)
            return got;
        const int again = Open_Beside(m_folder, m_place.name, O_RDONLY);
        struct stat now = {};
        const bool same = again >= 0 && ::fstat(again, &now) == 0 && sameFile(locked, now);
        if (again >= 0)
            ::close(again); // an open-file lock stays with m_file
        if (same)
            return Result::Done;
        ::close(m_file);
        m_file = -1;
        if (m_deadline.hasExpired())
            return Result::Busy;
    }
}

IniFileBytes IniFile::Transaction::read(const QByteArray &known, bool &same)
{
    same = false;
    if (m_relock) {
        m_relock = false;
        if (const Result locked = lockFile(); locked != Result::Done) {
            m_result = locked;
            return {IniFileBytes::Status::Unreadable, {}};
        }
    }
    m_readMissing = m_file < 0;
    if (m_readMissing) {
        same = known.isEmpty();
        return {IniFileBytes::Status::Missing, {}};
    }
    IniFileBytes file = readOpen(m_file);
    if (file.status == IniFileBytes::Status::Read && ::fstat(m_file, &m_read) != 0)
        file = {IniFileBytes::Status::Unreadable, {}};
    same = file.status == IniFileBytes::Status::Read && file.bytes == known;
    if (same)
        file.bytes = known; // one copy in memory
    return file;
}

IniFile::Result IniFile::Transaction::replace(const QByteArray &bytes, Contents contents)
{
    if (m_result != Result::Done)
        return m_result;
    const QString newName = m_place.name + QStringLiteral(".new");
    const QByteArray newEncoded = QFile::encodeName(newName);
    int fd = Open_Beside(m_folder, newName, O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0 && errno == EEXIST) {
        // Left by a write that was killed (the lock is held, so no other writer is using it):
        // removed when it is this user's own.
        struct stat stale = {};
        if (::fstatat(m_folder, newEncoded.constData(), &stale, AT_SYMLINK_NOFOLLOW) == 0 &&
            stale.st_uid == ::geteuid() && ::unlinkat(m_folder, newEncoded.constData(), 0) == 0)
            fd = Open_Beside(m_folder, newName, O_WRONLY | O_CREAT | O_EXCL, 0600);
    }
    if (fd < 0)
        return Result::Unwritable;
    bool written = writeAll(fd, bytes);
    if (!m_readMissing) {
        // The file's own mode and owner, not the ones the umask and this user would give; a
        // secret is no one else's to read, whatever the file allowed them.
        const mode_t mode = m_read.st_mode & (contents == Contents::Secret ? 07700 : 07777);
        written = written && ::fchmod(fd, mode) == 0;
        if (m_read.st_uid != ::geteuid() || m_read.st_gid != ::getegid()) {
            [[maybe_unused]] const int owner = ::fchown(fd, m_read.st_uid, m_read.st_gid);
        }
    }
    written = written && ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    const QByteArray name = QFile::encodeName(m_place.name);
    const auto discard = [&](Result result) {
        ::unlinkat(m_folder, newEncoded.constData(), 0);
        return result;
    };
    if (!written)
        return discard(Result::Unwritable);
    // Still the file that was read? A writer that takes no lock may have changed it.
    struct stat now = {};
    const bool there = ::fstatat(m_folder, name.constData(), &now, AT_SYMLINK_NOFOLLOW) == 0;
    if (m_readMissing ? there : !(there && unchanged(now, m_read))) {
        m_relock = true;
        return discard(Result::Changed);
    }
    int renamed = -1;
    if (m_readMissing) {
        renamed = ::renameat2(m_folder, newEncoded.constData(), m_folder, name.constData(),
                              RENAME_NOREPLACE);
        if (renamed != 0 && errno == EEXIST) {
            m_relock = true;
            return discard(Result::Changed);
        }
        if (renamed != 0 && (errno == EINVAL || errno == ENOSYS))
            renamed = -2; // a file system without it
    }
    if (renamed != 0 && (!m_readMissing || renamed == -2))
        renamed = ::renameat(m_folder, newEncoded.constData(), m_folder, name.constData());
    if (renamed != 0)
        return discard(Result::Unwritable);
    ::fsync(m_folder); // some file systems cannot sync a folder; the file itself is synced
    // A writer that opened the old file and waits for its lock (crudini --inplace, which does not
    // look again) reads it once the lock is let go and writes its own change over the new file
    // by name: it finds the new contents in the old one too, so nothing of this save is lost.
    struct stat old = {};
    if (m_file >= 0 && ::fstat(m_file, &old) == 0 && old.st_nlink == 0 &&
        ::ftruncate(m_file, 0) == 0)
        writeAll(m_file, bytes, 0);
    return Result::Done;
}
