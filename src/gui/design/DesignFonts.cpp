/*
 * Turns a design face into a font: its candidate families are tried in order against the installed
 * ones, and the family found is kept for the life of the process, so fonts installed later go
 * unnoticed.
 */
#include "design/DesignFonts.h"

#include <QFontDatabase>
#include <QStringList>

#include <array>

static QStringList candidates(DesignFace face)
{
    switch (face) {
    case DesignFace::FixedGothic:
        return {QStringLiteral("IPAGothic"), QStringLiteral("IPAゴシック"),
                QStringLiteral("Noto Sans Mono CJK JP"), QStringLiteral("DejaVu Sans Mono")};
    case DesignFace::ProportionalGothic:
    case DesignFace::UiGothic:
        return {QStringLiteral("IPAPGothic"), QStringLiteral("IPAPゴシック"),
                QStringLiteral("Noto Sans CJK JP"), QStringLiteral("DejaVu Sans")};
    case DesignFace::Serif:
        return {QStringLiteral("IPAMincho"), QStringLiteral("IPA明朝"),
                QStringLiteral("IPAPMincho"), QStringLiteral("Noto Serif CJK JP"),
                QStringLiteral("DejaVu Serif")};
    }
    return {};
}

QString Design_Family(DesignFace face)
{
    static std::array<QString, 4> chosen; // asking the font database is slow; once per face
    // The enumerator's value is the index, so a new face needs a larger array as well as its own
    // candidates; an empty entry means not yet looked up.
    QString &family = chosen[static_cast<int>(face)];
    if (family.isEmpty()) {
        const QStringList installed = QFontDatabase::families();
        const QStringList wanted = candidates(face);
        family = wanted.first(); // when none is installed, fontconfig picks the nearest
        // List order decides: with only Noto Serif CJK JP and DejaVu Serif installed, Serif gets
        // the former.
        for (const QString &candidate : wanted) {
            if (installed.contains(candidate, Qt::CaseInsensitive)) {
                family = candidate;
                break;
            }
        }
    }
    return family;
}

QFont Design_Font(DesignFace face, double pointSize, bool bold, bool underline)
{
    QFont font(Design_Family(face));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setUnderline(underline);
    // Matters when the family is missing: the hint steers Qt towards a substitute of similar kind.
    font.setStyleHint(face == DesignFace::Serif         ? QFont::Serif
                      : face == DesignFace::FixedGothic ? QFont::TypeWriter
                                                        : QFont::SansSerif);
    return font;
}
