/*
 * Splits the file's bytes into lines that keep their exact text and ending, so bytes() can join
 * them again without loss. The names are parsed once, in the constructor, while a value is decoded
 * from its line when values() asks for it. An edit through set() first turns an old-dialect
 * document plain, then replaces lines in place with the help of an index of line numbers. When
 * lines have to be added, it builds a new list and parses the result afresh, because the old line
 * numbers no longer hold.
 */
#include "settings/IniDocument.h"

#include "settings/IniValueText.h"
#include "settings/QSettingsDialect.h"

#include <QByteArrayView>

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
    const QByteArray text = Ini_Value_Bytes(value);
    QByteArray line;
    // Three bytes per UTF-16 unit is the most UTF-8 needs, so the line is built in one allocation.
    line.reserve(key.size() * 3 + 1 + text.size());
    line += key.toUtf8();
    line += '=';
    line += text;
    return line;
}
} // namespace

IniDocument::IniDocument(const QByteArray &bytes) : IniDocument(bytes, Dialect::AsFound) {}

IniDocument::IniDocument(const QByteArray &bytes, Dialect dialect)
{
    QByteArrayView rest(bytes);
    if (rest.startsWith(Utf8Bom)) {
        m_bom = Utf8Bom.toByteArray();
        rest = rest.sliced(Utf8Bom.size());
    }
    // The first line ending found becomes the one for added lines; a file without a line break
    // keeps the default "\n".
    bool endingSeen = false;
    int section = -1;
    while (!rest.isEmpty()) {
        Line line;
        const qsizetype end = rest.indexOf('\n');
        QByteArrayView text = end < 0 ? rest : rest.first(end);
        rest = end < 0 ? QByteArrayView() : rest.sliced(end + 1);
        if (end >= 0) {
            // A '\r' counts as part of the ending just before a '\n'. On a last line without '\n'
            // it stays in the text, so that bytes() gives it back.
            const bool crlf = text.endsWith('\r');
            if (crlf)
                text.chop(1);
            line.ending = crlf ? QByteArray("\r\n") : QByteArray("\n");
            if (!endingSeen)
                m_ending = line.ending;
            endingSeen = true;
        }
        line.text = text.toByteArray();
        const QByteArrayView content = trimmed(text);
        // The size test keeps a lone "[" from being read past its end; "[]" is a section with an
        // empty name.
        if (content.size() >= 2 && content.front() == '[' && content.back() == ']') {
            line.kind = Kind::Section;
            const QByteArrayView name = content.sliced(1, content.size() - 2);
            line.name = Utf8_Text(name);
            section = int(m_lines.size());
        } else if (!content.isEmpty() && content.front() != ';' && content.front() != '#') {
            // Counted in the untrimmed text, because valueOf() slices line.text by it. In "  a =
            // b" it is 4, the key is "a" and the value is " b", its blank included.
            const qsizetype equals = text.indexOf('=');
            const QByteArrayView key = equals < 0 ? QByteArrayView() : trimmed(text.first(equals));
            if (!key.isEmpty()) {
                line.kind = Kind::Key;
                line.equals = equals;
                line.name = Utf8_Text(key);
                // One escaped key is enough to put the whole document in the old dialect.
                m_fromQSettings = m_fromQSettings || QSettingsDialect::Is_Escaped_Key(key);
            }
        }
        m_lines.append(std::move(line));
        // A header has already set section to its own number here, so it belongs to itself.
        m_sectionOf.append(section);
    }
    // set() parses its own plain output this way; a '%' in a plain name must not be taken for an
    // escape.
    if (dialect == Dialect::Plain)
        m_fromQSettings = false;
    if (!m_fromQSettings)
        return;
    // The names as QSettings meant them.
    for (Line &line : m_lines) {
        // A second pass, since an escaped key may stand on the last line, after other names were
        // already read as plain UTF-8.
        if (line.kind == Kind::Section)
            line.name =
                QSettingsDialect::Name(trimmed(line.text).sliced(1, trimmed(line.text).size() - 2));
        else if (line.kind == Kind::Key)
            line.name = QSettingsDialect::Name(QByteArrayView(line.text).first(line.equals));
    }
}

// For key lines only, as equals is -1 on the others. The dialect flag picks the decoder, so it
// must still match the way the line is written.
QString IniDocument::valueOf(const Line &line) const
{
    const QByteArrayView value = QByteArrayView(line.text).sliced(line.equals + 1);
    return m_fromQSettings ? QSettingsDialect::Value(value) : Ini_Value_Text(value);
}

IniValues IniDocument::values() const
{
    IniValues values;
    values.reserve(m_lines.size());
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const Line &line = m_lines[i];
        if (line.kind != Kind::Key)
            continue;
        const int section = m_sectionOf[i];
        // insert() overwrites, which lets the last of two equal keys win. Keys before the first
        // header go under an empty section name.
        values.insert({section < 0 ? QString() : m_lines[section].name, line.name}, valueOf(line));
    }
    return values;
}

// Every header and key line rewritten in the plain form; names that cannot stand plainly, and
// every other line, as they were.
void IniDocument::toPlainForm()
{
    for (Line &line : m_lines) {
        if (line.kind == Kind::Section && writableSection(line.name)) {
            line.text = '[' + line.name.toUtf8() + ']';
        } else if (line.kind == Kind::Key && writableKey(line.name)) {
            // Decoded before the line's text is replaced, and with m_fromQSettings still true;
            // that is why the flag is cleared after the loop.
            const QString value = valueOf(line);
            line.text = keyLine(line.name, value);
            // The place of '=' is in bytes, not characters: a key with one two-byte letter puts it
            // one further than the key's length.
            line.equals = line.name.toUtf8().size();
        } else if (line.kind == Kind::Key &&
                   QSettingsDialect::Is_Escaped_Key(QByteArrayView(line.text).first(line.equals))) {
            // A name no plain line can hold ("Opt%28%3D"); left escaped, it would make the next
            // start read the whole file in the old dialect again. It stays, as a comment.
            line.text.prepend("; ");
            line.kind = Kind::Other;
        }
    }
    m_fromQSettings = false;
    m_indexed = false;
}

void IniDocument::buildIndex()
{
    m_keyLines.clear();
    m_keyLines.reserve(m_lines.size());
    m_sectionEnds.clear();
    for (int i = 0; i < m_lines.size(); ++i) {
        const Line &line = m_lines[i];
        if (line.kind == Kind::Section) {
            m_sectionEnds.insert(line.name, i);
        } else if (line.kind == Kind::Key && m_sectionOf[i] >= 0) {
            const QString &section = m_lines[m_sectionOf[i]].name;
            m_keyLines.insert({section, line.name}, i);
            m_sectionEnds.insert(section, i);
        }
    }
    m_indexed = true;
}

bool IniDocument::set(const QList<std::pair<IniName, QString>> &entries)
{
    // All names are checked before the first change, so a refusal leaves the document untouched.
    for (const auto &[name, value] : entries) {
        if (!writableSection(name.first) || !writableKey(name.second))
            return false;
    }
    if (m_fromQSettings)
        toPlainForm();

    // Must follow toPlainForm(), which can turn keys into comments and drops the index.
    if (!m_indexed)
        buildIndex();
    const QHash<IniName, int> &keyLines = m_keyLines;
    const QHash<QString, int> &sectionEnds = m_sectionEnds;
    // The new lines after each line, and the new sections, in the order of the entries.
    QHash<int, QList<QByteArray>> added;
    QList<std::pair<QString, QList<QByteArray>>> newSections;
    for (const auto &entry : entries) {
        const IniName &name = entry.first;
        const QString &value = entry.second;
        if (const auto at = keyLines.constFind(name); at != keyLines.constEnd()) {
            Line &line = m_lines[at.value()];
            const qsizetype keyBytes = line.equals;
            // The key's bytes count too: "x =1" set to "1" is rewritten as "x=1".
            const bool unchanged =
                QByteArrayView(line.text).first(keyBytes) == name.second.toUtf8() &&
                Ini_Value_Is(QByteArrayView(line.text).sliced(keyBytes + 1), value);
            if (!unchanged) {
                line.text = keyLine(name.second, value);
                line.equals = name.second.toUtf8().size();
            }
            continue;
        }
        QByteArray text = keyLine(name.second, value);
        if (const auto end = sectionEnds.constFind(name.first); end != sectionEnds.constEnd()) {
            added[end.value()].append(std::move(text));
            continue;
        }
        auto section = std::find_if(newSections.begin(), newSections.end(),
                                    [&name](const auto &s) { return s.first == name.first; });
        if (section == newSections.end()) {
            newSections.append({name.first, {}});
            section = newSections.end() - 1;
        }
        section->second.append(std::move(text));
    }
    // No line has moved, so the index stays valid for the next call.
    if (added.isEmpty() && newSections.isEmpty())
        return true;

    // The lines in their new order; the section of each is found again by a new document.
    QList<Line> lines;
    lines.reserve(m_lines.size() + entries.size() + 2 * newSections.size());
    // A last line without an ending gets one first; otherwise "a=1" and "b=2" would join into
    // "a=1b=2".
    const auto addLine = [&](const QByteArray &text) {
        if (!lines.isEmpty() && lines.last().ending.isEmpty())
            lines.last().ending = m_ending;
        Line line;
        line.text = text;
        line.ending = m_ending;
        lines.append(std::move(line));
    };
    for (int i = 0; i < m_lines.size(); ++i) {
        lines.append(m_lines[i]);
        for (const QByteArray &text : added.value(i))
            addLine(text);
    }
    for (const auto &[section, texts] : newSections) {
        // A blank line sets the new section apart, unless the file is empty or already ends in
        // one.
        if (!lines.isEmpty() && !trimmed(lines.last().text).isEmpty())
            addLine(QByteArray());
        addLine('[' + section.toUtf8() + ']');
        for (const QByteArray &text : texts)
            addLine(text);
    }
    // Parsing again renews m_sectionOf and leaves m_indexed false, so the next set() builds its
    // index from the new line numbers.
    m_lines = std::move(lines);
    *this = IniDocument(bytes(), Dialect::Plain);
    return true;
}

void IniDocument::toUtf8()
{
    for (Line &line : m_lines) {
        if (!QByteArrayView(line.text).isValidUtf8()) {
            line.text = Utf8_Text(line.text).toUtf8();
            // A replacement character takes three bytes, so one bad byte in the key moves the '='
            // by two.
            if (line.kind == Kind::Key)
                line.equals = line.text.indexOf('=');
        }
    }
}

QByteArray IniDocument::bytes() const
{
    qsizetype size = m_bom.size();
    for (const Line &line : m_lines)
        size += line.text.size() + line.ending.size();
    QByteArray bytes;
    bytes.reserve(size);
    bytes += m_bom;
    for (const Line &line : m_lines) {
        bytes += line.text;
        bytes += line.ending;
    }
    return bytes;
}
