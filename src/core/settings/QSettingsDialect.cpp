#include "settings/QSettingsDialect.h"

#include "system/HexDigits.h"

#include "settings/IniValueText.h"

#include <QStringList>

namespace {
// The length of the escape at i ("%28": 3, "%U0028": 6), 0 when there is none.
int escapeAt(QByteArrayView name, qsizetype i)
{
    if (name.at(i) != '%')
        return 0;
    // When four hex digits do not follow the 'U', the two-digit test below fails too, as 'U' is no
    // hex digit, and the '%' stays literal.
    if (i + 1 < name.size() && name.at(i + 1) == 'U' && Hex_Number_At(name, i + 2, 4) >= 0)
        return 6;
    return Hex_Number_At(name, i + 1, 2) >= 0 ? 3 : 0;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The value without the comment that a ';' outside quotes starts.
QByteArrayView withoutComment(QByteArrayView bytes)
{
    bool quoted = false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes.at(i);
        // The byte after a backslash is skipped, so \" does not toggle the quoting and \; does not
        // start a comment.
        if (c == '\\')
            ++i;
        else if (c == '"')
            quoted = !quoted;
        else if (c == ';' && !quoted)
            return bytes.first(i);
    }
    return bytes;
}

void chopBlanks(QString &text, qsizetype limit)
{
    while (text.size() > limit && (text.back() == u' ' || text.back() == u'\t'))
        text.chop(1);
}

// The items of the value: one, or several where a ',' outside quotes separates them. Escapes
// are those of C; \x and octal escapes take as many digits as follow.
QStringList unescapedItems(QByteArrayView str)
{
    static constexpr char Codes[][2] = {{'a', '\a'}, {'b', '\b'},  {'f', '\f'}, {'n', '\n'},
                                        {'r', '\r'}, {'t', '\t'},  {'v', '\v'}, {'"', '"'},
                                        {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
    QStringList items;
    QString item;
    bool inQuotes = false;
    // Stays true after the closing quote, so that the blanks inside the quotes of "a " survive at
    // the end of the item.
    bool itemQuoted = false;
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < str.size() && isBlank(str.at(i)))
            ++i;
    };
    skipBlanks();
    // The length of the item up to its last escape. Blanks before this point were written as
    // escapes and stay: x\t followed by two spaces loses the spaces but keeps the tab.
    qsizetype chopLimit = 0;
    while (i < str.size()) {
        const char c = str.at(i);
        if (c == '\\') {
            if (++i >= str.size())
                break;
            const char e = str.at(i++);
            bool known = false;
            for (const auto &code : Codes) {
                if (e == code[0]) {
                    item += QLatin1Char(code[1]);
                    known = true;
                }
            }
            if (!known && (e == 'x' || (e >= '0' && e <= '7'))) {
                const int base = e == 'x' ? 16 : 8;
                char16_t value = e == 'x' ? 0 : char16_t(e - '0');
                // The first octal digit is already in the value, whereas \x needs at least one
                // digit after it or it adds nothing.
                bool any = e != 'x';
                for (; i < str.size(); ++i) {
                    const int digit = Hex_Digit_Value(HexText::unit(str.at(i)));
                    if (digit < 0 || digit >= base)
                        break;
                    // Only the low 16 bits are kept, so \x12345 becomes U+2345.
                    value = char16_t(value * base + digit);
                    any = true;
                }
                if (any)
                    item += QChar(value);
            }
            chopLimit = item.size();
        } else if (c == '"') {
            ++i;
            itemQuoted = true;
            inQuotes = !inQuotes;
            // Blanks between a closing quote and the next ',' belong to no item.
            if (!inQuotes)
                skipBlanks();
        } else if (c == ',' && !inQuotes) {
            if (!itemQuoted)
                chopBlanks(item, chopLimit);
            items.append(item);
            item.clear();
            itemQuoted = false;
            chopLimit = 0;
            ++i;
            skipBlanks();
        } else {
            // Starting at i + 1 takes the current byte unseen, which lets a ',' inside quotes
            // through and guarantees progress. The run ends only at ASCII bytes, so no UTF-8
            // sequence is split before it is decoded.
            qsizetype j = i + 1;
            while (j < str.size() && str.at(j) != '\\' && str.at(j) != '"' && str.at(j) != ',')
                ++j;
            item += Utf8_Text(str.sliced(i, j - i));
            i = j;
        }
    }
    if (!itemQuoted)
        chopBlanks(item, chopLimit);
    // Appended even when empty, so the list has at least one item and Value can rely on that.
    items.append(item);
    return items;
}

// A leading '@' marks a typed value; "@@" is the text's own '@'. Null for a typed value that is
// no text.
QString untyped(const QString &item)
{
    if (!item.startsWith(u'@'))
        return item;
    if (item.startsWith(QLatin1StringView("@@")))
        return item.sliced(1);
    // Without the closing parenthesis the text is no typed value and is returned whole.
    // "@String(abc)" has 12 characters, less the prefix of 8 and the ')' leaves the 3 of abc.
    if (item.endsWith(u')')) {
        for (const QLatin1StringView text :
             {QLatin1StringView("@String("), QLatin1StringView("@ByteArray(")}) {
            if (item.startsWith(text))
                return item.sliced(text.size(), item.size() - text.size() - 1);
        }
        for (const QLatin1StringView typed :
             {QLatin1StringView("@Invalid("), QLatin1StringView("@Variant("),
              QLatin1StringView("@DateTime("), QLatin1StringView("@Rect("),
              QLatin1StringView("@Size("), QLatin1StringView("@Point(")}) {
            if (item.startsWith(typed))
                return QString();
        }
    }
    return item;
}
} // namespace

bool QSettingsDialect::Is_Escaped_Key(QByteArrayView name)
{
    // Most keys hold no '%' at all, which one memchr tells.
    return name.startsWith("Opt") && name.contains('%') && name.contains("%28");
}

QString QSettingsDialect::Name(QByteArrayView name)
{
    QString text;
    qsizetype plain = 0; // where the run of unescaped bytes began
    for (qsizetype i = 0; i < name.size();) {
        const int length = escapeAt(name, i);
        if (length == 0) {
            ++i;
            continue;
        }
        // The run before the escape goes first, then the escape's character. In "OptTimer%280%29"
        // the escape at 8 appends "OptTimer" and '(', and the next run begins at 11 with the "0".
        text += Utf8_Text(name.sliced(plain, i - plain));
        text +=
            QChar(char16_t(Hex_Number_At(name, i + (length == 6 ? 2 : 1), length == 6 ? 4 : 2)));
        i += length;
        plain = i;
    }
    text += Utf8_Text(name.sliced(plain));
    return text.trimmed();
}

QString QSettingsDialect::Value(QByteArrayView bytes)
{
    const QStringList items = unescapedItems(withoutComment(bytes));
    if (items.size() == 1)
        return untyped(items.first());
    // A list of texts joined; one typed item made the whole list no text.
    QStringList texts;
    // The test is stricter than for a single item: a@String(b) is plain text, but an item that
    // starts with a single '@', even @String(b), makes the whole list null. The items a and @@b
    // give "a,@b".
    for (const QString &item : items) {
        if (item.startsWith(u'@') && !item.startsWith(QLatin1StringView("@@")))
            return QString();
        texts.append(untyped(item));
    }
    return texts.join(u',');
}
