// What the user is told when the help cannot be shown: the help window's module and the help
// file it reads are the help's files beside the program, and either may be missing or damaged.
#pragma once

#include "feedback/MessageBoxes.h"

#include <QDir>
#include <QString>

namespace HelpProblem {
inline QString missingFile(const QString &path)
{
    return QStringLiteral("ヘルプファイル「%1」が見つかりません。　")
        .arg(QDir::toNativeSeparators(path));
}
inline QString unreadableFile(const QString &path)
{
    return QStringLiteral("ヘルプファイル「%1」を読み込めません。　")
        .arg(QDir::toNativeSeparators(path));
}
inline void tell(MessageBoxes &boxes, QObject *owner, const QString &text)
{
    boxes.inform(owner, text, QStringLiteral("ヘルプ確認"), BoxIcon::Exclamation);
}
} // namespace HelpProblem
