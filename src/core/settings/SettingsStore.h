// The per-user settings store: one INI file of texts addressed by section and key, a plain text
// that a person may read and edit (IniDocument). Every value lives in memory from the start on. A
// write takes the file's locks (IniFile), reads the file as it is now and changes only the lines
// of the keys saved since the last write, so what another writer saved in between stays, unless
// this write saves the same key: the last Save of a key wins. The texts in memory change only by
// this program's own saves. A write that fails keeps the values in memory, tells the failure
// handler, and its keys go with the next write. A file that is not the user's alone (StorePlace)
// is neither read nor written.
#pragma once

#include "settings/IniDocument.h"
#include "settings/IniFile.h"
#include "settings/StorePlace.h"

#include <QString>

#include <functional>

// What the start found in the file.
enum class FileCondition
{
    Readable,     // read whole; also a missing file (a first start) and one with a UTF-8 mark
    KeptAside,    // a line of the program's own keys is not UTF-8: the file is copied aside
                  // (unreadableCopyPath()) before anything is written, and their texts are
                  // read with replacement characters
    Unreadable,   // it is there but cannot be read (no regular file, too big, closed to this
                  // user), or it is not the user's alone (refusal()): nothing read, and it is
                  // not written this run
    NotKeptAside, // as KeptAside, but the copy could not be made: not written this run
};

// Why a write to disk failed.
enum class WriteFailure
{
    Unwritable, // the folder or the file cannot be written, the disk is full, or the file is
                // not written this run (FileCondition)
    Busy,       // another writer holds the file's lock for longer than the store waits
};

// Who asked for a write: the user's command that saves (the save command, OK and Apply of the
// settings dialog, arming a group), or the program on its own (the start-up's defaults, the
// window's position, the disarming after a scheduled firing).
enum class SaveOrigin
{
    Program,
    User,
};

// How the store may treat its file. A reader that only looks (the command line) never writes,
// not even the copy of a file it cannot parse.
enum class StoreUse
{
    ReadWrite,
    ReadOnly, // nothing is ever written; a file that cannot be parsed is NotKeptAside
};

class SettingsStore
{
public:
    // A lock held by another writer is waited for this long, then the write fails as busy.
    static constexpr int LockWaitMs = 2000;

    // $XDG_CONFIG_HOME/KIRODA/KIRODA.ini, named by the application name
    // (~/.config/KIRODA/KIRODA.ini by default).
    static QString defaultFilePath();

    // Reads the file; never writes it (a file that is not UTF-8 is copied aside, unless ReadOnly).
    explicit SettingsStore(const QString &filePath = defaultFilePath(),
                           StoreUse use = StoreUse::ReadWrite);
    SettingsStore(const SettingsStore &) = delete;
    SettingsStore &operator=(const SettingsStore &) = delete;

    // The text in memory, or the empty text when the key does not exist.
    QString Get(const QString &section, const QString &key) const;
    // The same, the section and key given as UTF-8 (Key::Spelled): no text made for the names.
    QString Get(QByteArrayView section, QByteArrayView key) const;
    // Stores the text; on disk when this call returns, unless a Batch is open. False when that
    // write failed (the text stays in memory).
    bool Save(const QString &section, const QString &key, const QString &value);
    // Get; when that is empty, Save the default and return it.
    QString GetOrInit(const QString &section, const QString &key, const QString &defaultValue);
    // The text the file holds, as the start read it or the last write that reached the disk left
    // it; the empty text where it holds none (or could not be read).
    QString Stored(const QString &section, const QString &key) const;

    // Holds the saves made while it is open and writes them to disk in one write.
    class Batch
    {
    public:
        explicit Batch(SettingsStore &store, SaveOrigin origin = SaveOrigin::Program);
        ~Batch(); // close(), unless that was done
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;

        // Ends the batch. The outermost one writes what was saved while batches were open and
        // returns whether it reached the disk; one inside another leaves the write to the outer
        // one and returns true. The write is the user's when any open batch was.
        bool close();

    private:
        SettingsStore &m_store;
        bool m_open = true;
    };

    QString filePath() const { return m_filePath; }
    // The file's bytes as the start read them (at its real path) or the last write left them.
    const QByteArray &fileBytes() const { return m_document.bytes(); }
    FileCondition fileCondition() const { return m_condition; }
    // Why the file is not used (Unreadable): it, its folder or a link on the way to it is not the
    // user's alone; and the path that is not.
    StoreRefusal refusal() const { return m_refusal; }
    QString refusedPath() const { return m_refusedPath; }
    // Where the file was copied before anything was written; empty when it was not.
    QString unreadableCopyPath() const { return m_unreadableCopy; }
    // False while values are held in memory only: the last write failed, or the file is not
    // written this run.
    bool writable() const { return !m_held; }

    // Called for every write that fails, with whose write it was.
    using WriteFailureHandler = std::function<void(WriteFailure failure, SaveOrigin origin)>;
    void setWriteFailureHandler(WriteFailureHandler handler)
    {
        m_onWriteFailure = std::move(handler);
    }

private:
    void keepAside(const QByteArray &bytes, const QString &realPath);
    void adopt(IniDocument &&now);
    bool flush();
    enum class Written
    {
        Yes,
        Unwritable,
        Busy,
    };
    Written write();

    QString m_filePath;
    StoreUse m_use = StoreUse::ReadWrite;
    FileCondition m_condition = FileCondition::Readable;
    StoreRefusal m_refusal = StoreRefusal::None;
    QString m_refusedPath;
    // What the file holds, as last read or written. A text in memory is its text there, unless
    // it is held here: saved by this program, or changed in the file by another writer since the
    // start (held as the start read it). A key saved and not yet on disk waits for the write of
    // its number.
    IniDocument m_document;
    IniFile::ReplacedFiles m_replaced; // for writers that wait on what earlier writes replaced
    struct Held
    {
        QString text;
        quint64 pendingFor = 0;
    };
    QHash<IniName, Held> m_values;
    quint64 m_writeNumber = 1;
    QList<IniName> m_pending; // the keys saved and not yet on disk, in the order of their saves
    QList<IniName> m_notUtf8; // the program's own keys whose lines the first write makes UTF-8
    int m_batchDepth = 0;
    bool m_userAsked = false; // a User batch is open, or was since the last write
    bool m_held = false;
    QString m_unreadableCopy;
    WriteFailureHandler m_onWriteFailure;
};
