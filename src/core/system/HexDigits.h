// Hexadecimal digits, as MAC addresses and the settings file's escapes spell them.
#pragma once

#include <QChar>

// The value of one ASCII hexadecimal digit, or -1. Other digits (full-width, Arabic...) count as
// none: a MAC address or an escape is spelt in ASCII.
constexpr int Hex_Digit_Value(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// The digits as the program writes them, 0 to F.
inline constexpr char Upper_Hex_Digits[] = "0123456789ABCDEF";

namespace HexText {
inline char16_t unit(QChar c)
{
    return c.unicode();
}
inline char16_t unit(char c)
{
    return static_cast<unsigned char>(c);
}
} // namespace HexText

// The number that the n hexadecimal digits of text at i spell, or -1 where text holds fewer.
// Text is a QStringView or a QByteArrayView.
template <typename TextView> int Hex_Number_At(TextView text, qsizetype i, int n)
{
    if (i < 0 || i + n > text.size())
        return -1;
    int value = 0;
    for (int k = 0; k < n; ++k) {
        const int digit = Hex_Digit_Value(HexText::unit(text[i + k]));
        if (digit < 0)
            return -1;
        value = value * 16 + digit;
    }
    return value;
}
