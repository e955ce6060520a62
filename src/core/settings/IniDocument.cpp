#include "settings/IniDocument.h"

#include "settings/IniValueText.h"
#include "settings/QSettingsDialect.h"

#include <QHashFunctions>

#include <algorithm>
#include <cstring>

namespace {
// Taken off before the lines are split: with the mark in front, a first line "[Config]" would not
// begin with '[' and would not count as a header.
constexpr QByteArrayView Utf8Bom("\xEF\xBB\xBF");

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The result is a view into the same bytes, so it must not outlive them. A text of blanks alone
// gives an empty view.
QByteArrayView trimmed(QByteArrayView text)
{
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

bool hasLineBreak(const QString &name)
{
    return name.contains(u'\n') || name.contains(u'\r');
}

// The name must not be empty, since front() and back() need a character; both callers test that
// first.
bool blankAtAnEdge(const QString &name)
{
    return name.front().isSpace() || name.back().isSpace();
}

// A name that reads back as itself when written as a header or before a '='.
bool writableSection(const QString &section)
{
    return !section.isEmpty() && !hasLineBreak(section) && !blankAtAnEdge(section);
}

// A key must not make its line look like another kind: key "[a" with value "b]" would give
// "[a=b]", a section header, and a leading ';' or '#' would give a comment.
bool writableKey(const QString &key)
{
    if (key.isEmpty() || hasLineBreak(key) || key.contains(u'=') || blankAtAnEdge(key))
        return false;
    return key.front() != u'[' && key.front() != u';' && key.front() != u'#';
}

QByteArray keyLine(const QString &key, const QString &value)
{
    return key.toUtf8() + '=' + Ini_Value_Bytes(value);
}

size_t nameHash(QByteArrayView section, QByteArrayView key)
{
    const size_t seed = QHashSeed::globalSeed();
    return qHash(key, qHash(section, seed));
}

// Where a hash starts its probe in a table of size slots.
qsizetype slotOf(size_t hash, qsizetype size)
{
    return qsizetype((quint64(quint32(hash ^ (quint64(hash) >> 32))) * quint64(size)) >> 32);
}

// What a line is, read from its text (its line ending excluded).
struct LineKind
{
    bool header = false;
    qsizetype equals = -1; // a key's '='
};

LineKind kindOf(QByteArrayView text)
{
    const QByteArrayView content = trimmed(text);
    if (content.size() >= 2 && content.front() == '[' && content.back() == ']')
        return {true, -1};
    if (content.isEmpty() || content.front() == ';' || content.front() == '#')
        return {};
    const qsizetype equals = text.indexOf('=');
    if (equals < 0 || trimmed(text.first(equals)).isEmpty())
        return {};
    return {false, equals};
}
} // namespace

IniDocument::IniDocument(const QByteArray &bytes) : IniDocument(bytes, Dialect::AsFound) {}

IniDocument::IniDocument(const QByteArray &bytes, Dialect dialect) : m_bytes(bytes)
{
    parse(dialect);
}

qsizetype IniDocument::lineEnd(quint32 start) const
{
    const char *data = m_bytes.constData();
    const void *newline = std::memchr(data + start, '\n', size_t(m_bytes.size() - start));
    return newline ? static_cast<const char *>(newline) - data + 1 : m_bytes.size();
}

qsizetype IniDocument::textEnd(quint32 start) const
{
    qsizetype end = lineEnd(start);
    if (end > qsizetype(start) && m_bytes.at(end - 1) == '\n') {
        --end;
        if (end > qsizetype(start) && m_bytes.at(end - 1) == '\r')
            --end;
    }
    return end;
}

// Two rounds over the lines: the first counts the entries, so that their list is made once at its
// size; the second fills it.
void IniDocument::parse(Dialect dialect)
{
    m_entries.clear();
    m_table.clear();
    m_fromQSettings = false;
    m_ending = "\n";
    const QByteArrayView all(m_bytes);
    m_bomSize = all.startsWith(Utf8Bom) ? Utf8Bom.size() : 0;
    bool endingSeen = false;
    qsizetype count = 0;
    for (int round = 0; round < 2; ++round) {
        if (round == 1)
            m_entries.reserve(count);
        quint32 section = NoSection;
        for (qsizetype at = m_bomSize; at < all.size();) {
            const qsizetype end = lineEnd(quint32(at));
            qsizetype text = end;
            if (text > at && all.at(text - 1) == '\n') {
                --text;
                const bool crlf = text > at && all.at(text - 1) == '\r';
                if (crlf)
                    --text;
                if (!endingSeen) {
                    m_ending = crlf ? QByteArray("\r\n") : QByteArray("\n");
                    endingSeen = true;
                }
            }
            const QByteArrayView line = all.sliced(at, text - at);
            const LineKind kind = kindOf(line);
            if (kind.header || kind.equals >= 0) {
                if (round == 0) {
                    ++count;
                } else if (kind.header) {
                    section = quint32(m_entries.size());
                    m_entries.append({quint32(at), Header, NoSection});
                } else {
                    m_entries.append({quint32(at), quint32(at + kind.equals), section});
                    m_fromQSettings = m_fromQSettings ||
                                      QSettingsDialect::Is_Escaped_Key(line.first(kind.equals));
                }
            }
            at = end;
        }
    }
    if (dialect == Dialect::Plain)
        m_fromQSettings = false;
    buildTable();
}

// A slot of the table: the entry's index + 1 in its low half (0: free), its name's hash in the
// high one, so that a probe looks at an entry only where the hashes agree.
namespace {
quint64 slotFor(size_t hash, qsizetype entry)
{
    return quint64(quint32(hash)) << 32 | quint64(entry + 1);
}
quint32 entryOf(quint64 slot)
{
    return quint32(slot);
}
bool hashOf(quint64 slot, size_t hash)
{
    return quint32(slot >> 32) == quint32(hash);
}
} // namespace

void IniDocument::buildTable()
{
    qsizetype keys = 0;
    for (const Entry &entry : std::as_const(m_entries))
        keys += entry.equals != Header ? 1 : 0;
    if (keys == 0)
        return;
    const qsizetype size = keys + keys / 2 + 1;
    m_table = QList<quint64>(size, 0);
    QByteArray sectionBuffer;
    QByteArray keyBuffer;
    QByteArray otherSection;
    QByteArray otherKey;
    quint32 currentSection = NoSection;
    QByteArrayView section = sectionName(NoSection, sectionBuffer);
    size_t sectionHash = qHash(section, QHashSeed::globalSeed());
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        const Entry &entry = m_entries.at(i);
        if (entry.equals == Header)
            continue;
        if (entry.section != currentSection) {
            currentSection = entry.section;
            section = sectionName(currentSection, sectionBuffer);
            sectionHash = qHash(section, QHashSeed::globalSeed());
        }
        const QByteArrayView key = keyName(entry, keyBuffer);
        const size_t hash = qHash(key, sectionHash);
        for (qsizetype slot = slotOf(hash, size);; slot = slot + 1 == size ? 0 : slot + 1) {
            quint64 &held = m_table[slot];
            if (held == 0) {
                held = slotFor(hash, i);
                break;
            }
            if (!hashOf(held, hash))
                continue;
            const Entry &other = m_entries.at(entryOf(held) - 1);
            if (keyName(other, otherKey) == key &&
                (other.section == entry.section ||
                 sectionName(other.section, otherSection) == section)) {
                held = slotFor(hash, i); // a key written again: its last line counts
                break;
            }
        }
    }
}

QByteArrayView IniDocument::keyName(const Entry &entry, QByteArray &buffer) const
{
    const QByteArrayView written =
        QByteArrayView(m_bytes).sliced(entry.start, entry.equals - entry.start);
    if (!m_fromQSettings)
        return trimmed(written);
    buffer = QSettingsDialect::Name(written).toUtf8();
    return buffer;
}

QByteArrayView IniDocument::sectionName(quint32 section, QByteArray &buffer) const
{
    if (section == NoSection)
        return QByteArrayView("");
    const quint32 start = m_entries.at(section).start;
    const QByteArrayView content =
        trimmed(QByteArrayView(m_bytes).sliced(start, textEnd(start) - start));
    const QByteArrayView inside = content.sliced(1, content.size() - 2);
    if (!m_fromQSettings)
        return inside;
    buffer = QSettingsDialect::Name(inside).toUtf8();
    return buffer;
}

QString IniDocument::nameText(QByteArrayView utf8) const
{
    return Utf8_Text(utf8);
}

QByteArrayView IniDocument::valueBytes(const Entry &entry) const
{
    const QByteArrayView value =
        QByteArrayView(m_bytes).sliced(entry.equals + 1, textEnd(entry.start) - entry.equals - 1);
    return m_fromQSettings ? value : trimmed(value);
}

QString IniDocument::valueOf(const Entry &entry) const
{
    const QByteArrayView value = valueBytes(entry);
    return m_fromQSettings ? QSettingsDialect::Value(value) : Ini_Value_Text(value);
}

qsizetype IniDocument::find(QByteArrayView section, QByteArrayView key) const
{
    if (m_table.isEmpty())
        return -1;
    const qsizetype size = m_table.size();
    QByteArray keyBuffer;
    QByteArray sectionBuffer;
    const size_t hash = nameHash(section, key);
    for (qsizetype slot = slotOf(hash, size);; slot = slot + 1 == size ? 0 : slot + 1) {
        const quint64 held = m_table.at(slot);
        if (held == 0)
            return -1;
        if (!hashOf(held, hash))
            continue;
        const Entry &entry = m_entries.at(entryOf(held) - 1);
        if (keyName(entry, keyBuffer) == key &&
            sectionName(entry.section, sectionBuffer) == section)
            return entryOf(held) - 1;
    }
}

qsizetype IniDocument::find(const IniName &name) const
{
    return find(name.first.toUtf8(), name.second.toUtf8());
}

QString IniDocument::value(const IniName &name) const
{
    const qsizetype at = find(name);
    return at < 0 ? QString() : valueOf(m_entries.at(at));
}

QString IniDocument::value(QByteArrayView section, QByteArrayView key) const
{
    const qsizetype at = find(section, key);
    return at < 0 ? QString() : valueOf(m_entries.at(at));
}

bool IniDocument::isUtf8(const IniName &name) const
{
    const qsizetype at = find(name);
    if (at < 0)
        return true;
    const quint32 start = m_entries.at(at).start;
    return QByteArrayView(m_bytes).sliced(start, textEnd(start) - start).isValidUtf8();
}

IniValues IniDocument::values() const
{
    IniValues values;
    QByteArray keyBuffer;
    QByteArray sectionBuffer;
    for (const quint64 held : m_table) {
        if (held == 0)
            continue;
        const Entry &entry = m_entries.at(entryOf(held) - 1);
        values.insert({nameText(sectionName(entry.section, sectionBuffer)),
                       nameText(keyName(entry, keyBuffer))},
                      valueOf(entry));
    }
    return values;
}

QList<IniName> IniDocument::differingKeys(const IniDocument &other) const
{
    QList<IniName> differing;
    QByteArray keyBuffer;
    QByteArray sectionBuffer;
    const auto compare = [&](const IniDocument &one, const IniDocument &two, bool both) {
        for (const quint64 held : one.m_table) {
            if (held == 0)
                continue;
            const Entry &entry = one.m_entries.at(entryOf(held) - 1);
            const QByteArrayView section = one.sectionName(entry.section, sectionBuffer);
            const QByteArrayView key = one.keyName(entry, keyBuffer);
            const qsizetype there = two.find(section, key);
            if (there >= 0 && !both)
                continue;
            if (there >= 0) {
                const Entry &twin = two.m_entries.at(there);
                if (one.m_fromQSettings == two.m_fromQSettings &&
                    one.valueBytes(entry) == two.valueBytes(twin))
                    continue;
                if (one.valueOf(entry) == two.valueOf(twin))
                    continue;
            }
            differing.append({nameText(section), nameText(key)});
        }
    };
    compare(*this, other, true);
    compare(other, *this, false);
    return differing;
}

// Every header and key line rewritten in the plain form; names that cannot stand plainly, and
// every other line, as they were.
void IniDocument::toPlainForm()
{
    QByteArray plain;
    plain.reserve(m_bytes.size() + m_bytes.size() / 8);
    plain += QByteArrayView(m_bytes).first(m_bomSize);
    qsizetype copied = m_bomSize;
    QByteArray buffer;
    for (const Entry &entry : std::as_const(m_entries)) {
        const qsizetype text = textEnd(entry.start);
        QByteArray line;
        if (entry.equals == Header) {
            const QString name =
                nameText(sectionName(quint32(&entry - m_entries.constData()), buffer));
            if (!writableSection(name))
                continue;
            line = '[' + name.toUtf8() + ']';
        } else {
            const QString name = nameText(keyName(entry, buffer));
            const QByteArrayView written =
                QByteArrayView(m_bytes).sliced(entry.start, entry.equals - entry.start);
            if (writableKey(name))
                line = keyLine(name, valueOf(entry));
            else if (QSettingsDialect::Is_Escaped_Key(written))
                // A name no plain line can hold ("Opt%28%3D"); left escaped, it would make the
                // next start read the whole file in the old dialect again. It stays, as a comment.
                line = "; " + m_bytes.sliced(entry.start, text - entry.start);
            else
                continue;
        }
        plain += QByteArrayView(m_bytes).sliced(copied, entry.start - copied);
        plain += line;
        copied = text;
    }
    plain += QByteArrayView(m_bytes).sliced(copied);
    m_bytes = std::move(plain);
    parse(Dialect::Plain);
}

bool IniDocument::set(const QList<std::pair<IniName, QString>> &entries)
{
    for (const auto &[name, value] : entries) {
        if (!writableSection(name.first) || !writableKey(name.second))
            return false;
    }
    if (m_fromQSettings)
        toPlainForm();

    // The bytes that change: a value replaced, or lines added after a line.
    struct Edit
    {
        qsizetype from;
        qsizetype to;
        QByteArray text;
    };
    QList<Edit> edits;
    QList<std::pair<QString, QList<QByteArray>>> added; // by section, in the entries' order
    for (const auto &given : entries) {
        const IniName &name = given.first;
        const QString &value = given.second;
        const qsizetype at = find(name);
        if (at < 0) {
            const QString &wanted = name.first;
            auto section = std::find_if(added.begin(), added.end(),
                                        [&wanted](const auto &s) { return s.first == wanted; });
            if (section == added.end()) {
                added.append({name.first, {}});
                section = added.end() - 1;
            }
            section->second.append(keyLine(name.second, value));
            continue;
        }
        const Entry &entry = m_entries.at(at);
        const QByteArrayView written = valueBytes(entry);
        if (Ini_Value_Is(written, value))
            continue; // an unchanged line stays as it is, blanks and all
        // The key and the blanks after its '=' stay; the value is new.
        qsizetype from = entry.equals + 1;
        const qsizetype to = textEnd(entry.start);
        while (from < to && isBlank(m_bytes.at(from)))
            ++from;
        edits.append({from, to, Ini_Value_Bytes(value)});
    }

    QByteArray tail; // the sections new to the file
    bool endsBlank = true;
    bool endsOpen = false; // the last line has no line ending
    if (m_bytes.size() > m_bomSize) {
        endsOpen = !m_bytes.endsWith('\n');
        qsizetype last = m_bytes.size() - (endsOpen ? 0 : 1);
        while (last > m_bomSize && m_bytes.at(last - 1) != '\n')
            --last;
        endsBlank =
            trimmed(QByteArrayView(m_bytes).sliced(last, textEnd(quint32(last)) - last)).isEmpty();
    }
    for (const auto &[section, lines] : added) {
        // The end of the section's last part: after its last key, or its header.
        qsizetype header = -1;
        qsizetype lastLine = -1;
        QByteArray buffer;
        const QByteArray wanted = section.toUtf8();
        for (qsizetype i = 0; i < m_entries.size(); ++i) {
            const Entry &entry = m_entries.at(i);
            if (entry.equals == Header) {
                if (sectionName(quint32(i), buffer) == wanted) {
                    header = i;
                    lastLine = i;
                }
            } else if (header >= 0 && entry.section == quint32(header)) {
                lastLine = i;
            }
        }
        if (lastLine < 0)
            continue; // a section new to the file, below
        QByteArray text;
        for (const QByteArray &line : lines)
            text += line + m_ending;
        const qsizetype end = lineEnd(m_entries.at(lastLine).start);
        if (end == m_bytes.size()) { // the new lines end the file now
            if (endsOpen)
                text.prepend(m_ending);
            endsOpen = false;
            endsBlank = false;
        }
        edits.append({end, end, text});
    }
    for (const auto &[section, lines] : added) {
        const QByteArray wanted = section.toUtf8();
        bool there = false;
        QByteArray buffer;
        for (qsizetype i = 0; i < m_entries.size() && !there; ++i)
            there = m_entries.at(i).equals == Header && sectionName(quint32(i), buffer) == wanted;
        if (there)
            continue;
        if (!tail.isEmpty() || !endsBlank)
            tail += m_ending;
        tail += '[' + wanted + ']' + m_ending;
        for (const QByteArray &line : lines)
            tail += line + m_ending;
    }
    if (edits.isEmpty() && tail.isEmpty())
        return true;
    if (!tail.isEmpty() && endsOpen)
        tail.prepend(m_ending);
    std::stable_sort(edits.begin(), edits.end(),
                     [](const Edit &a, const Edit &b) { return a.from < b.from; });

    qsizetype size = m_bytes.size() + tail.size();
    for (const Edit &edit : std::as_const(edits))
        size += edit.text.size() - (edit.to - edit.from);
    QByteArray bytes;
    bytes.reserve(size);
    qsizetype copied = 0;
    for (const Edit &edit : std::as_const(edits)) {
        bytes += QByteArrayView(m_bytes).sliced(copied, edit.from - copied);
        bytes += edit.text;
        copied = edit.to;
    }
    bytes += QByteArrayView(m_bytes).sliced(copied);
    bytes += tail;
    // The old lists go before the new ones are made.
    m_entries = {};
    m_table = {};
    m_bytes = std::move(bytes);
    parse(Dialect::Plain);
    return true;
}
