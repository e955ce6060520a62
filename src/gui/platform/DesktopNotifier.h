// A note to the user where they see it whatever window is open, or none: the desktop's
// notifications. Behind a seam, so that tests read what was told.
#pragma once

#include <QString>

class DesktopNotifier
{
public:
    virtual ~DesktopNotifier() = default;
    // One notification of the program, its one line of plain text (no markup); nothing happens
    // where the desktop has no notification service.
    virtual void Notify(const QString &text) = 0;
};
