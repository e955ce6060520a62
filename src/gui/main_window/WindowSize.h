// The main window's size from the stored design size and the system it runs on.
#pragma once

#include <QSize>
#include <QString>

// The outer height in twips for the system name: "Windows XP" with an appearance scheme and
// "Windows 2000" take 120 twips off the stored height, "Windows Vista" 60; "Windows XP" without
// a scheme, any other system and the empty name (Linux) keep the stored height.
int Main_Window_Height(const QString &osName, const QString &appearance, int storedHeight);

// The outer size in twips from the stored F_Width and F_Height texts. A text that is not a
// decimal 16-bit integer counts as the default size (10995 x 8955), as an empty one does at start.
QSize Main_Window_Outer_Twips(const QString &fWidth, const QString &fHeight, const QString &osName,
                              const QString &appearance);
