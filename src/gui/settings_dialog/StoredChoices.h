// How the settings dialog reads stored texts into its controls. A stored value that no control
// can show (a hand-edited file, say) falls back to the start-up default of its key rather than
// leaving no option selected.
#pragma once

#include <QString>

// The copy mode 0 .. 2 (name only, MAC only, both) of OptInfo_Copy; anything else gives 0.
qint16 Stored_Copy_Mode(const QString &text);
// The delete mode 0 .. 2 (both, name only, MAC only) of OptInfo_Del; anything else gives 1.
qint16 Stored_Delete_Mode(const QString &text);
// The tab index 0 or 1 of OptLATab; anything else gives 0.
int Stored_Tab_Index(const QString &text);

// The text without its leading and trailing blanks (U+0020 only: a group name's line breaks and
// other white space are part of the name).
QString Trim_Blanks(const QString &text);
