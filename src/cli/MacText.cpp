/*
 * Reads and prints MAC addresses. Reading has two stages: partsOf() looks at the shape alone and
 * cuts the text into six parts, then Mac_From_Octets() decides whether the parts make an address.
 * Looks_Like_Mac() stops after the first stage, which is how a mistyped address is told from a
 * name.
 */
#include "MacText.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace {
// The parts of the text in one of the usual forms (each 1 to 2, or 4, or 12 characters of
// [0-9A-Za-z]), split where the form splits; empty when it is in none of them.
QStringList partsOf(const QString &text)
{
    // One separator has to be used throughout: a text mixing ":" and "-" matches none of these
    // forms.
    static const QRegularExpression colons(
        QStringLiteral("^[0-9A-Za-z]{1,2}(:[0-9A-Za-z]{1,2}){5}$"));
    static const QRegularExpression dashes(
        QStringLiteral("^[0-9A-Za-z]{1,2}(-[0-9A-Za-z]{1,2}){5}$"));
    static const QRegularExpression dots(QStringLiteral("^[0-9A-Za-z]{4}([.][0-9A-Za-z]{4}){2}$"));
    static const QRegularExpression bare(QStringLiteral("^[0-9A-Za-z]{12}$"));
    if (colons.match(text).hasMatch())
        return text.split(QLatin1Char(':'));
    if (dashes.match(text).hasMatch())
        return text.split(QLatin1Char('-'));
    QString digits;
    if (dots.match(text).hasMatch())
        digits = QString(text).remove(QLatin1Char('.'));
    else if (bare.match(text).hasMatch())
        digits = text;
    else
        return {};
    // The two forms without a separator per octet are cut by position: "001a.2b3c.4d5e" loses its
    // dots, and "001a2b3c4d5e" gives "00", "1a", "2b" and so on.
    QStringList parts;
    for (int j = 0; j < OctetCount; ++j)
        parts.append(digits.mid(2 * j, 2));
    return parts;
}
} // namespace

std::optional<MacAddress> Mac_From_Text(const QString &text)
{
    const QStringList parts = partsOf(text);
    // Guards the copy below, which fills an array of exactly OctetCount texts.
    if (parts.size() != OctetCount)
        return std::nullopt;
    std::array<QString, OctetCount> octets;
    std::copy(parts.begin(), parts.end(), octets.begin());
    return Mac_From_Octets(octets);
}

bool Looks_Like_Mac(const QString &text)
{
    return partsOf(text).size() == OctetCount;
}

QString Octets_Text(const std::array<QString, OctetCount> &octets)
{
    if (const std::optional<MacAddress> mac = Mac_From_Octets(octets))
        return Mac_Text(*mac);
    // Six empty texts would otherwise be joined to "-----"; a partly filled slot does keep its
    // dashes, so the gaps show.
    if (std::all_of(octets.begin(), octets.end(), [](const QString &t) { return t.isEmpty(); }))
        return QString();
    return QStringList(octets.begin(), octets.end()).join(QLatin1Char('-'));
}
