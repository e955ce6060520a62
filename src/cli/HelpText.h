// The texts of --help and --version, made from the tables of CommandTable.h in the manner of
// GNU programs: usage lines, the options aligned in two columns that fit 80 columns of a
// terminal in every language (a full-width character counts two), the targets, the output,
// the exit statuses and where to report bugs; the version with its copyright and licence.
#pragma once

#include <QString>
#include <QStringList>

QString Help_Text();
QString Version_Text_Of_Command_Line();

// The text broken into lines of at most width columns: at blanks, and in Japanese between
// two characters too, never before a closing bracket or a punctuation mark nor after an
// opening bracket; a line break in the text always breaks.
QStringList Wrapped_Lines(const QString &text, int width);
