// The settings file as its bytes, read without losing one and edited line by line: setting a key
// replaces its value (in its last line, where a key is written twice) or adds a line at the end
// of its section, and every other byte stays as it was: other keys, unknown sections and keys,
// comments, blank lines, lines not understood, the order, a byte-order mark, the line endings and
// the encoding of lines that are not UTF-8. A line is a section header ("[Config]"), a comment
// (';' or '#' first), a key and its value ("OptTimer(0)=0", split at the first '='; the blanks
// around the '=' belong to neither, as every INI reader has it), or not understood (kept, and
// ignored). A file in the dialect of the QSettings-based versions is read as they read it, and
// turned into the plain form as a whole by its first edit.
//
// What is kept besides the bytes is small and grows only with the sections and keys: where each
// of them starts, and a hash table of the keys' names into that list. Names and texts are made
// when they are asked for.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>

#include <utility>

// Section and key.
using IniName = std::pair<QString, QString>;
using IniValues = QHash<IniName, QString>;

class IniDocument
{
public:
    explicit IniDocument(const QByteArray &bytes = QByteArray());

    // The text of a key (of its last line); null where the file has no such key.
    QString value(const IniName &name) const;
    // The same, the section and key given as UTF-8.
    QString value(QByteArrayView section, QByteArrayView key) const;
    // Whether the line value() reads is UTF-8 (true where there is none).
    bool isUtf8(const IniName &name) const;
    // Every key's text (a look at the whole file: tests and tools).
    IniValues values() const;
    // The keys whose texts differ between this document and other (or that only one of them
    // has).
    QList<IniName> differingKeys(const IniDocument &other) const;
    // In the dialect of the QSettings-based versions (a %-escaped name in it).
    bool fromQSettings() const { return m_fromQSettings; }

    // Sets the texts of the keys, in their order; a key new to its section goes at the section's
    // end, a new section at the end of the file. False, and nothing changed, when a name cannot
    // be written as it is (a line break or a '=' in a key, an empty name...).
    bool set(const QList<std::pair<IniName, QString>> &entries);
    const QByteArray &bytes() const { return m_bytes; }

private:
    // A section header or a key line.
    struct Entry
    {
        quint32 start;   // where its line starts
        quint32 equals;  // a key's '='; Header for a section header
        quint32 section; // the entry of its section's header; NoSection before any
    };
    static constexpr quint32 Header = 0xffffffffu;
    static constexpr quint32 NoSection = 0xffffffffu;

    enum class Dialect
    {
        AsFound,
        Plain, // a file this program has written, whatever its names hold
    };
    IniDocument(const QByteArray &bytes, Dialect dialect);
    void parse(Dialect dialect);
    void buildTable();
    // The end of an entry's line text (without its line ending), and of the line with it.
    qsizetype textEnd(quint32 start) const;
    qsizetype lineEnd(quint32 start) const;
    // A name as UTF-8 bytes, as the dialect spells it: a view of the file, or of buffer.
    QByteArrayView keyName(const Entry &entry, QByteArray &buffer) const;
    QByteArrayView sectionName(quint32 section, QByteArray &buffer) const;
    QString nameText(QByteArrayView utf8) const;
    QByteArrayView valueBytes(const Entry &entry) const; // trimmed in the plain form
    QString valueOf(const Entry &entry) const;
    // The entry of a key, or -1.
    qsizetype find(QByteArrayView section, QByteArrayView key) const;
    qsizetype find(const IniName &name) const;
    void toPlainForm();

    QByteArray m_bytes;
    qsizetype m_bomSize = 0;
    QByteArray m_ending = "\n"; // the first line ending of the file, for the lines added
    bool m_fromQSettings = false;
    QList<Entry> m_entries;
    QList<quint64> m_table; // open addressing over the keys: the name's hash and the entry's index
};
