// The colours of the windows' design, as red, green and blue.
#pragma once

#include <QColor>

namespace DesignColour {
inline const QColor Grey(128, 128, 128); // every window's background
inline const QColor Yellow(255, 255, 0);
inline const QColor PaleYellow(255, 255, 192);
} // namespace DesignColour
