// The settings file on disk: read without blocking, and replaced atomically under the locks that
// the other writers of INI files take.
//
// Reading accepts a regular file only, at its real path (StorePlace: links followed only where
// they are the user's or root's), of at most MaxFileSize bytes: a FIFO, a device or a folder in
// its place is unreadable at once, and the open never waits for a writer.
//
// A write holds two locks. flock() on "<file>.lock" beside the real file, which every Kiroda
// takes, also one on another computer sharing the home folder; and the POSIX record lock that
// crudini and lockf() take on the file itself, as an open-file-description lock, with their
// check that the file was not renamed while waiting (open, lock, open again, compare). Both are
// waited for together for at most the store's wait, and the kernel drops them with the process:
// a write killed at any point leaves nothing that refuses the next one.
//
// A write goes to "<file>.new" beside the real file (made anew, 0600, never through a link),
// is synced, given the file's mode (less what group and others may do, where it holds a secret,
// as OpenSSH wants of a private key), renamed over the file and the folder synced: a full disk or
// a crash leaves the old file whole, and a power cut after a save keeps it. Just before the
// rename the file must still be the one that was read (device, inode, size and times): a writer
// that takes no lock may have changed it, and the write then reads and merges again. A writer
// that waited for the record lock on the replaced file finds the new contents in it too.
#pragma once

#include "settings/StorePlace.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>

#include <sys/stat.h>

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
// Far beyond any real store (one of 30 computers is some 10 KB); a file of this size is read
// within a second and in some ten times its size of memory (make bench: bench_store).
inline constexpr qint64 MaxFileSize = 8 * 1024 * 1024;

// The file at its real path, which must hold no link (StorePlace::path).
IniFileBytes Read(const QString &realPath);

enum class Result
{
    Done,
    Unwritable, // the folder or the file cannot be written, the disk is full, it is no regular
                // file any more, or no longer the user's alone
    Busy,       // another writer held a lock for longer than the wait
    Changed,    // the file changed since it was read: read and merge again
};

// One write: the locks, taken in the constructor and dropped by the destructor; the file as it is
// under them; its replacement.
class Transaction
{
public:
    // Waits at most waitMs for the locks. Makes the store's folder where it is missing.
    Transaction(const QString &path, int waitMs);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    Result result() const { return m_result; }
    // The file as it is now; same tells whether it holds the known bytes.
    IniFileBytes read(const QByteArray &known, bool &same);
    // What a replacement holds: a secret (a password) is for the user's eyes alone.
    enum class Contents
    {
        Plain,
        Secret
    };
    // Replaces the file by bytes, if it is still the one read. Its mode stays the file's, but
    // that bytes with a secret take every permission of group and others away (0644 and 0640
    // become 0600).
    Result replace(const QByteArray &bytes, Contents contents = Contents::Plain);

private:
    Result lockFile();
    Result waitFor(const auto &attempt);

    StorePlace m_place;
    QDeadlineTimer m_deadline;
    int m_folder = -1;
    int m_lock = -1;
    int m_file = -1; // the file, record-locked; -1 where there is none yet
    struct stat m_read = {};
    bool m_readMissing = true;
    bool m_relock = false;
    Result m_result = Result::Unwritable;
};
} // namespace IniFile
