/*
 * Turns the text of a setting into the UTF-8 bytes of its value and back. Text goes out bare where
 * it can and otherwise between double quotes with backslash escapes; one test decides this both
 * for writing and for comparing. Reading undoes the escapes only inside a well-formed pair of
 * quotes and takes anything else literally. The functions share no state, but the escapes written
 * and those read must stay in step.
 */
#include "settings/IniValueText.h"

#include "system/HexDigits.h"

#include <QStringDecoder>

namespace {
bool isControl(char16_t c)
{
    return c < 0x20 || c == 0x7f;
}

// A surrogate without its partner cannot be written in UTF-8; it is written as an escape.
bool isLoneSurrogate(const QString &text, qsizetype i)
{
    // Looks at both neighbours, so each half of a valid pair passes: in high, high, low only the
    // first is alone.
    const QChar c = text.at(i);
    if (c.isHighSurrogate())
        return i + 1 >= text.size() || !text.at(i + 1).isLowSurrogate();
    if (c.isLowSurrogate())
        return i == 0 || !text.at(i - 1).isHighSurrogate();
    return false;
}

bool atEdgeNeedsQuotes(QChar c)
{
    // A '"' at both ends would be read as quoting: the text "a" with its quotes, written bare,
    // would come back as a.
    return c.isSpace() || c == u'"' || c == u'\\';
}

bool needsQuotes(const QString &text)
{
    // Empty text is written as no bytes at all; front() and back() below also need a character to
    // look at.
    if (text.isEmpty())
        return false;
    if (atEdgeNeedsQuotes(text.front()) || atEdgeNeedsQuotes(text.back()))
        return true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isControl(text.at(i).unicode()) || isLoneSurrogate(text, i))
            return true;
    }
    return false;
}

// The inside of a quoted value, unescaped; false when it holds a bare '"' or an escape that the
// writer never makes.
bool unescape(QStringView inside, QString &out)
{
    // On false, out may hold part of the text, so the caller must drop it.
    out.reserve(inside.size());
    for (qsizetype i = 0; i < inside.size(); ++i) {
        const QChar c = inside.at(i);
        if (c == u'"')
            return false;
        if (c != u'\\') {
            out += c;
            continue;
        }
        if (++i >= inside.size())
            return false;
        switch (inside.at(i).unicode()) {
        case u'\\':
            out += u'\\';
            break;
        case u'"':
            out += u'"';
            break;
        case u'n':
            out += u'\n';
            break;
        case u'r':
            out += u'\r';
            break;
        case u't':
            out += u'\t';
            break;
        case u'x':
        case u'u': {
            const int digits = inside.at(i) == u'x' ? 2 : 4;
            const int value = Hex_Number_At(inside, i + 1, digits);
            if (value < 0)
                return false;
            out += QChar(char16_t(value));
            // Stops on the last digit; the loop's own step moves past it.
            i += digits;
            break;
        }
        default:
            return false;
        }
    }
    return true;
}
} // namespace

QString Utf8_Text(QByteArrayView bytes)
{
    if (!bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes);
    // fromUtf8() drops a leading byte-order mark; this flag keeps it as U+FEFF, a character of the
    // value.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

QByteArray Ini_Value_Bytes(const QString &text)
{
    if (!needsQuotes(text))
        return text.toUtf8();
    QString quoted;
    quoted.reserve(text.size() + 8);
    quoted += u'"';
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        switch (c) {
        case u'\\':
            quoted += QLatin1StringView("\\\\");
            continue;
        case u'"':
            quoted += QLatin1StringView("\\\"");
            continue;
        case u'\n':
            quoted += QLatin1StringView("\\n");
            continue;
        case u'\r':
            quoted += QLatin1StringView("\\r");
            continue;
        case u'\t':
            quoted += QLatin1StringView("\\t");
            continue;
        default:
            break;
        }
        // 0x1F becomes \x1F, always two digits, as the reader takes exactly two.
        if (isControl(c)) {
            quoted += QLatin1StringView("\\x");
            quoted += QLatin1Char(Upper_Hex_Digits[c >> 4]);
            quoted += QLatin1Char(Upper_Hex_Digits[c & 0xf]);
        } else if (isLoneSurrogate(text, i)) {
            quoted += QLatin1StringView("\\u");
            for (int shift = 12; shift >= 0; shift -= 4)
                quoted += QLatin1Char(Upper_Hex_Digits[(c >> shift) & 0xf]);
        } else {
            quoted += QChar(c);
        }
    }
    quoted += u'"';
    return quoted.toUtf8();
}

bool Ini_Value_Is(QByteArrayView bytes, const QString &text)
{
    // Bytes that are not UTF-8 read as replacement characters, which is not what they are.
    if (!bytes.isValidUtf8())
        return false;
    // Bare bytes read as themselves, so they are compared without making a string.
    if (!needsQuotes(text) && !bytes.startsWith('"'))
        return QAnyStringView::compare(QUtf8StringView(bytes), text) == 0;
    return Ini_Value_Text(bytes) == text; // quoted where it need not be ("" for the empty text)
}

QString Ini_Value_Text(QByteArrayView bytes)
{
    QString text = Utf8_Text(bytes);
    // Two characters at least, so that a lone '"' is not taken for both ends.
    if (text.size() >= 2 && text.front() == u'"' && text.back() == u'"') {
        QString unquoted;
        if (unescape(QStringView(text).sliced(1, text.size() - 2), unquoted))
            return unquoted;
    }
    // Also reached when unescaping fails: "a"b" keeps its outer quotes.
    return text;
}
