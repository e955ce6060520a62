/*
 * Collapses whitespace in shown text and numbers zero-based groups from one.
 */
#include "accessibility/ReaderTexts.h"

QString Spoken_Text(const QString &shown)
{
    return shown.simplified();
}

QString Group_Ordinal(int g)
{
    return QStringLiteral("第 %1 グループ").arg(g + 1);
}
