// The texts screen readers hear for the program's controls, where they are made from the texts
// the windows show.
#pragma once

#include <QString>

// A shown text as a reader is to say it: without its framing blanks, line breaks and runs of
// blanks as one blank (a group name may hold line breaks).
QString Spoken_Text(const QString &shown);

// "第 1 グループ" for group g = 0: a group by its number, where its name cannot tell it.
QString Group_Ordinal(int g);
