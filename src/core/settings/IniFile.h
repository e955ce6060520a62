// The settings file on disk, read and written whole. QSettings does the INI text (its escapes and
// typed values), but only ever on a private copy in a temporary folder: the program's own file is
// read once as bytes and replaced whole by QSaveFile under its lock. So each write has a result of
// its own, the wait for a lock is bounded, and QSettings' cache of parsed files never answers for
// the program's file.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QVariant>

#include <optional>

// "Section/Key" as QSettings names it, and the value as its INI reader gives it.
using IniValues = QMap<QString, QVariant>;

struct IniFileBytes
{
    enum class Status
    {
        Missing,   // no file there (a first start)
        Read,      // bytes holds the whole file
        Unreadable // the file is there but cannot be read (permissions, a folder in its place...)
    };
    Status status = Status::Missing;
    QByteArray bytes;
};
IniFileBytes Read_Ini_File(const QString &path);

struct ParsedIni
{
    IniValues values;
    // UTF-8 throughout (a leading byte-order mark allowed) and no line the INI reader rejects.
    // When false, values holds what could be read.
    bool wellFormed = true;
};
// bytes as read from path (path is parsed in place only when no temporary folder can be made).
ParsedIni Parse_Ini(const QByteArray &bytes, const QString &path);

// The INI text of the values; nullopt when it could not be made (no temporary folder).
std::optional<QByteArray> Ini_Text(const IniValues &values);

enum class IniWrite
{
    Written,
    Unwritable, // the folder or the file cannot be written, or the disk is full
    Busy        // another program holds the file's lock
};
// Replaces the file by bytes, atomically, holding the file's lock (the one QSettings takes, so
// that other programs' writers wait for this one). Waits at most lockWaitMs for a lock held by
// someone else; a lock left by a process of this computer that has ended is taken over at once.
IniWrite Write_Ini_File(const QString &path, const QByteArray &bytes, int lockWaitMs);
