/*
 * Reads a whole file at once; a failed open gives empty bytes.
 */
#include "system/FileContents.h"

#include <QFile>

QByteArray File_Contents(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}
