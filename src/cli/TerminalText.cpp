#include "TerminalText.h"

#include <QList>

#include <algorithm>

namespace {
constexpr char Lower_Hex_Digits[] = "0123456789abcdef";

// C0 and C1 controls and DEL; the line and paragraph separators; the format characters that
// reorder or hide text (bidirectional overrides, zero-width ones), which could make a line
// show another text than it holds. The joiners of emoji sequences and the variation
// selectors stay: they only shape the character before them.
bool mustEscape(char32_t c)
{
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
        return true;
    if (c == 0x200C || c == 0x200D) // zero-width non-joiner and joiner
        return false;
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_Surrogate:
        return true;
    default:
        return false;
    }
}

void appendEscaped(QString &out, char32_t c)
{
    switch (c) {
    case u'\a':
        out += QStringLiteral("\\a");
        return;
    case u'\b':
        out += QStringLiteral("\\b");
        return;
    case u'\t':
        out += QStringLiteral("\\t");
        return;
    case u'\n':
        out += QStringLiteral("\\n");
        return;
    case u'\v':
        out += QStringLiteral("\\v");
        return;
    case u'\f':
        out += QStringLiteral("\\f");
        return;
    case u'\r':
        out += QStringLiteral("\\r");
        return;
    default:
        break;
    }
    const int digits = c < 0x80 ? 2 : c < 0x10000 ? 4 : 8;
    out += c < 0x80      ? QStringLiteral("\\x")
           : c < 0x10000 ? QStringLiteral("\\u")
                         : QStringLiteral("\\U");
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
        out += QLatin1Char(Lower_Hex_Digits[(c >> shift) & 0xF]);
}

QString escaped(QStringView text, bool backslash)
{
    // Printable ASCII alone, the usual name, is as it is: no character to look up.
    if (std::all_of(text.begin(), text.end(), [backslash](QChar c) {
            return c.unicode() >= 0x20 && c.unicode() < 0x7F && !(backslash && c == u'\\');
        }))
        return text.toString();
    QString out;
    out.reserve(text.size());
    for (const char32_t c : text.toUcs4()) {
        if (mustEscape(c))
            appendEscaped(out, c);
        else if (c == u'\\' && backslash)
            out += QStringLiteral("\\\\");
        else
            out += QStringView(QChar::fromUcs4(c));
    }
    return out;
}

bool isWide(char32_t c)
{
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) ||
           (c >= 0x3041 && c <= 0x33FF) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1F64F) ||
           (c >= 0x1F900 && c <= 0x1F9FF) || (c >= 0x20000 && c <= 0x3FFFD);
}
} // namespace

QString Shown_Text(QStringView text)
{
    return escaped(text, false);
}

QString Field_Text(QStringView text)
{
    return escaped(text, true);
}

int Display_Width(QStringView text)
{
    int width = 0;
    for (char32_t c : text.toUcs4()) {
        const auto category = QChar::category(c);
        if (category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing ||
            category == QChar::Other_Format)
            continue;
        width += isWide(c) ? 2 : 1;
    }
    return width;
}
