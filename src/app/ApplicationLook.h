// How the program draws what none of its windows sets itself. main() and the screenshot tool set
// it the same way, before the first window exists.
#pragma once

#include "design/DeferredIconStyle.h"
#include "platform/CaretBlink.h"

#include <QApplication>

inline void setApplicationLook()
{
    // The desktop's style; the pictures it keeps for the bars' overflow buttons are read only
    // when one is drawn, so that no image-format plug-in is loaded at start.
    QApplication::setStyle(new DeferredIconStyle);
    // The caret blinks while the user works and stays steady when the program is left idle.
    new CaretBlink(CaretBlink::DefaultTimeoutMs, qApp);
}
