// The settings file as its lines, read without losing a byte and edited line by line: setting a
// key replaces its line (the last one, where a key is written twice) or adds one at the end of
// its section, and every other line stays as it was, byte for byte: other keys, unknown sections
// and keys, comments, blank lines, lines not understood, the order, a byte-order mark and the
// line endings. A line is a section header ("[Config]"), a comment (';' or '#' first), a key and
// its value ("OptTimer(0)=0", split at the first '='), or not understood (kept, and ignored).
// A file in the dialect of the QSettings-based versions is read as they read it, and turned into
// the plain form as a whole by its first edit.
#pragma once

#include <QByteArray>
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

    // Every key's text; a key written twice has its last one.
    IniValues values() const;
    // In the dialect of the QSettings-based versions (a %-escaped name in it).
    bool fromQSettings() const { return m_fromQSettings; }

    // Sets the texts of the keys, in their order; a key new to its section goes at the section's
    // end, a new section at the end of the file. False, and nothing changed, when a name cannot
    // be written as it is (a line break or a '=' in a key, an empty name...).
    bool set(const QList<std::pair<IniName, QString>> &entries);
    QByteArray bytes() const;
    // Lines that are not UTF-8 as they are read: with replacement characters.
    void toUtf8();

private:
    enum class Kind
    {
        Other, // blank, comment or not understood
        Section,
        Key,
    };
    struct Line
    {
        QByteArray text;   // without its line ending
        QByteArray ending; // "\n", "\r\n", or empty on a last line without one
        Kind kind = Kind::Other;
        QString name;          // the section's, or the key's
        qsizetype equals = -1; // where the value's '=' is
    };

    enum class Dialect
    {
        AsFound,
        Plain, // a file this program has written, whatever its names hold
    };
    IniDocument(const QByteArray &bytes, Dialect dialect);
    void toPlainForm();
    void buildIndex();
    QString valueOf(const Line &line) const;

    QByteArray m_bom;
    QList<Line> m_lines;
    QList<int> m_sectionOf; // for each line, the line of its section header (-1: before any)
    QByteArray m_ending = "\n";
    bool m_fromQSettings = false;
    // Where each key is (its last line), and the last line of each section's last part; built
    // by the first set and kept while lines are only replaced.
    QHash<IniName, int> m_keyLines;
    QHash<QString, int> m_sectionEnds;
    bool m_indexed = false;
};
