// Reading a settings file as the program's QSettings-based versions wrote it: section and key
// names with %-escapes (OptTimer%280%29), values with backslash escapes, quoted where they hold
// blanks at an edge, a ',' or a ';', a ',' outside quotes joining a list and "@@" standing for a
// leading '@'. Only reading: the first write of such a file turns every line into the plain
// form (IniDocument). Each line is read on its own, so a bad line never joins the next one.
#pragma once

#include <QByteArrayView>
#include <QString>

namespace QSettingsDialect {
// Whether a key name as written is one of the program's indexed keys as those versions spelled
// it ("OptTimer%280%29"): every file they wrote after a first start has them. A '%' of a name
// written by hand ("Some%20Key") does not make a file theirs.
bool Is_Escaped_Key(QByteArrayView name);
// The name that the escapes stand for.
QString Name(QByteArrayView name);
// The text of a value as written after the '=' (the line ending excluded), as QSettings read it
// into a text: a list joined with ',', a typed value that is no text empty.
QString Value(QByteArrayView bytes);
} // namespace QSettingsDialect
