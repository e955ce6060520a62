// The blanks the design frames its texts with: tooltips and stored group names have one blank
// before and one after.
#pragma once

#include <QString>

// " " + text + " ".
QString Framed_By_Blanks(const QString &text);

// The text without its leading and trailing blanks (U+0020 only: a group name's line breaks and
// other white space are part of the name).
QString Trim_Blanks(const QString &text);
