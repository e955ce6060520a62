// The desktop's notifications: the freedesktop notification service (org.freedesktop.Notifications)
// on the session bus, which every desktop's notification daemon serves. The bus is connected at
// the first notification, not at start, and only where the session has one: with no bus, or no
// service on it, a notification is dropped without a word.
#pragma once

#include "platform/DesktopNotifier.h"

class DbusDesktopNotifier final : public DesktopNotifier
{
public:
    void Notify(const QString &text) override;

private:
    enum class Bus
    {
        NotYet,
        Connected,
        None
    };
    Bus m_bus = Bus::NotYet;
};
