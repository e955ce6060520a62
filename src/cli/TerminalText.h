// Text from a settings file or a command line on its way to a terminal: a name may hold any
// character, and a control character reaching a terminal raw (an escape sequence, a bell, a
// line break) would act on it instead of being read. Such characters are written escaped, as
// coreutils' ls quotes names; and the columns a text fills on a terminal, for the help.
#pragma once

#include <QString>
#include <QStringView>

// For messages people read: every control character escaped (\t, \n, \r, \a, \b, \f, \v,
// \x1b; outside ASCII \u0085, \u202e), everything else as it is.
QString Shown_Text(QStringView text);

// For a field of the tab-separated result lines: as Shown_Text, and a backslash doubled, so that
// a field never holds a tab or a line break and reads back as exactly one text.
QString Field_Text(QStringView text);

// The columns the text fills on a terminal: two for a full-width character (Japanese), none
// for a combining mark, one for anything else.
int Display_Width(QStringView text);
