// Reading a whole file that may not be there (a /sys or /proc entry, a lease file).
#pragma once

#include <QByteArray>
#include <QString>

// The bytes of the file; empty when it is missing or cannot be read.
QByteArray File_Contents(const QString &path);
