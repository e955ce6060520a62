// How stored texts are read as numbers.
#pragma once

#include <QString>

#include <optional>

// The leading decimal number of a text, blanks skipped; a text that does not start with a number
// counts as 0 ("12abc" is 12, " -3" is -3, "1.5" is 1.5, "abc" and "" are 0).
double Numeric_Value(const QString &text);

// Numeric_Value rounded to the nearest integer, halves to even, as a 16-bit signed integer;
// values outside that range are clamped to it.
qint16 Numeric_Int16(const QString &text);

// Rounds halves to even and clamps to the 16-bit signed range.
qint16 Round_Int16(double value);

// The integer of a text that is exactly a decimal integer (optional sign) within 16 bits.
std::optional<qint16> Strict_Int16(const QString &text);
