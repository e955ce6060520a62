// The settings file on disk: read without blocking, and replaced atomically under its write lock.
//
// Reading accepts a regular file only (reached through symbolic links or not) of at most
// MaxFileSize bytes: a FIFO, a device or a folder in its place is unreadable at once, and the
// open never waits for a writer.
//
// The write lock is flock() on "<file>.lock" beside the real file (the store's symbolic links
// followed), so a store reached through a link and through its real path has one lock. It is
// held for one write only, and the kernel drops it with the process: a write killed at any point
// leaves nothing that refuses the next one. The lock file itself stays.
//
// A write goes to "<file>.new" beside the real file (one name, used only under the lock, so a
// stale one of a killed write is simply removed by the next), is synced, renamed over the file
// (which keeps its permissions; a symbolic link stays a link) and the folder synced: a full disk
// or a crash leaves the old file whole, and a power cut after a save keeps it.
#pragma once

#include <QByteArray>
#include <QString>

struct IniFileBytes
{
    enum class Status
    {
        Missing,   // no file there (a first start)
        Read,      // bytes holds the whole file
        Unreadable // there, but no regular file that can be read whole (permissions, a folder,
                   // a FIFO or a device in its place, a size beyond MaxFileSize...)
    };
    Status status = Status::Missing;
    QByteArray bytes;
};

namespace IniFile {
// Far beyond any real store (one of 30 computers is some 10 KB), and beyond the 40 MB of
// megabyte-long texts that a hostile store test saves and reads back.
inline constexpr qint64 MaxFileSize = 64 * 1024 * 1024;

IniFileBytes Read(const QString &path);

// The file that path names, its symbolic links followed (it need not exist).
QString Real_Path(const QString &path);
// The write lock's file of the real file.
QString Lock_Path(const QString &realPath);

enum class Result
{
    Done,
    Unwritable, // the folder or the file cannot be written, or the disk is full
    Busy        // another writer held the lock for longer than the wait
};

// The write lock, taken in the constructor and dropped by the destructor.
class WriteLock
{
public:
    // Waits at most waitMs for a lock another writer holds. Makes the file's folder where it is
    // missing.
    WriteLock(const QString &realPath, int waitMs);
    ~WriteLock();
    WriteLock(const WriteLock &) = delete;
    WriteLock &operator=(const WriteLock &) = delete;

    Result result() const { return m_result; }

private:
    int m_fd = -1;
    Result m_result = Result::Unwritable;
};

// Replaces the real file by bytes; call it holding the WriteLock.
Result Replace(const QString &realPath, const QByteArray &bytes);
} // namespace IniFile
