// How one value stands in the settings file. A value is the text after the first '=' of its
// line, up to the end of the line, as written, without the blanks around it (as every INI reader
// has it: configparser, crudini, git config, KConfig). Only a text that could not stand so is
// written in
// double quotes with backslash escapes: one with blanks at an edge (the group names' framing
// blanks), a line break or another control character, or a '"' or '\' at an edge.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// UTF-8 bytes as text, a U+FEFF at their start included (QString::fromUtf8 drops it).
QString Utf8_Text(QByteArrayView bytes);

// The bytes after the '=' that read back as the text.
QByteArray Ini_Value_Bytes(const QString &text);

// Whether the bytes read as the text (a save of an unchanged text leaves its line as it is,
// without making the line anew). Bytes that are not UTF-8 never do.
bool Ini_Value_Is(QByteArrayView bytes, const QString &text);

// The text of the bytes after the '=' (line ending and framing blanks excluded). A quoted value
// whose escapes are not all understood is no quoted value: it is the text as written, quotes and
// all.
QString Ini_Value_Text(QByteArrayView bytes);
