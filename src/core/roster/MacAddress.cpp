#include "roster/MacAddress.h"

#include "system/HexDigits.h"

#include <algorithm>

namespace {
bool isDigitOrLetter(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isSeparator(QChar c)
{
    return c == u':' || c == u'-' || c == u'.';
}

bool isHexDigit(QChar c)
{
    return Hex_Digit_Value(c.unicode()) >= 0;
}

// The parts of the text in one of the forms Mac_From_Text takes, made of characters that pass
// the test; nothing when the text has none of those shapes. A hand-written scan: a command
// reads a target or two, and a regular expression cost more than all the rest of it.
template <typename CharTest>
std::optional<std::array<QStringView, OctetCount>> partsOf(QStringView text, CharTest isPart)
{
    std::array<QStringView, OctetCount> parts;
    const auto allPass = [&](QStringView part) {
        return std::all_of(part.begin(), part.end(), isPart);
    };
    if (text.size() == 2 * OctetCount && allPass(text)) { // 001a2b3c4d5e
        for (int j = 0; j < OctetCount; ++j)
            parts[j] = text.sliced(2 * j, 2);
        return parts;
    }
    if (text.size() == 14 && text[4] == u'.' && text[9] == u'.') { // 001a.2b3c.4d5e
        for (int j = 0; j < OctetCount; ++j)
            parts[j] = text.sliced(2 * j + j / 2, 2);
        if (std::all_of(parts.begin(), parts.end(), allPass))
            return parts;
        return std::nullopt;
    }
    for (QChar separator : {u':', u'-'}) { // 00:1a:2b:3c:4d:5e, 0-1A-2B-3C-4D-5E
        int j = 0;
        qsizetype start = 0;
        for (qsizetype i = 0; i <= text.size(); ++i) {
            if (i < text.size() && text[i] != separator)
                continue;
            const QStringView part = text.sliced(start, i - start);
            if (j == OctetCount || part.isEmpty() || part.size() > 2 || !allPass(part))
                break;
            parts[j++] = part;
            start = i + 1;
            if (i == text.size() && j == OctetCount)
                return parts;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<quint8> Octet_Value(QStringView text)
{
    if (text.isEmpty() || text.size() > 2)
        return std::nullopt;
    int value = 0;
    for (QChar c : text) {
        const int digit = Hex_Digit_Value(c.unicode());
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + digit;
    }
    return static_cast<quint8>(value);
}

std::optional<MacAddress> Mac_From_Octets(const std::array<QString, OctetCount> &octets)
{
    MacAddress mac{};
    for (int m = 0; m < OctetCount; ++m) {
        const std::optional<quint8> value = Octet_Value(octets[m]);
        if (!value)
            return std::nullopt;
        mac[m] = *value;
    }
    return mac;
}

std::optional<MacAddress> Mac_From_Text(QStringView text)
{
    const auto parts = partsOf(text, isHexDigit);
    if (!parts)
        return std::nullopt;
    MacAddress mac{};
    for (int j = 0; j < OctetCount; ++j)
        mac[j] = *Octet_Value((*parts)[j]);
    return mac;
}

bool Looks_Like_Mac(QStringView text)
{
    if (Mac_From_Text(text))
        return false;
    if (partsOf(text, isDigitOrLetter))
        return true;
    const auto digits = std::count_if(text.begin(), text.end(), isHexDigit);
    const bool separated = std::any_of(text.begin(), text.end(), isSeparator);
    return digits >= OctetCount && (separated || digits > 2 * OctetCount - 4) &&
           std::all_of(text.begin(), text.end(),
                       [](QChar c) { return isHexDigit(c) || isSeparator(c); });
}

QString Mac_Text(const MacAddress &mac)
{
    QString text;
    text.reserve(3 * OctetCount - 1);
    for (int j = 0; j < OctetCount; ++j) {
        if (j > 0)
            text += u'-';
        text += QLatin1Char(Upper_Hex_Digits[mac[j] >> 4]);
        text += QLatin1Char(Upper_Hex_Digits[mac[j] & 0xF]);
    }
    return text;
}

std::array<QString, OctetCount> Octet_Texts(const MacAddress &mac)
{
    std::array<QString, OctetCount> texts;
    for (int j = 0; j < OctetCount; ++j)
        texts[j] = Mac_Text(mac).sliced(3 * j, 2);
    return texts;
}

QString Octets_Text(const std::array<QString, OctetCount> &octets)
{
    if (const std::optional<MacAddress> mac = Mac_From_Octets(octets))
        return Mac_Text(*mac);
    if (std::all_of(octets.begin(), octets.end(), [](const QString &t) { return t.isEmpty(); }))
        return QString();
    QString joined;
    for (int j = 0; j < OctetCount; ++j)
        joined += (j > 0 ? QStringLiteral("-") : QString()) + octets[j];
    return joined;
}
