// The system's resolver behind a seam: a computer name to its IPv4 addresses, answered later on
// the caller's thread, so that a slow name server never holds up a window.
#pragma once

#include "presence/PresenceTypes.h"

#include <QList>
#include <QObject>

#include <functional>

class HostResolver
{
public:
    using Done = std::function<void(const QList<Ipv4> &addresses)>;
    virtual ~HostResolver() = default;
    // done runs on receiver's thread with the addresses found (empty: the name is not known),
    // and never once receiver is gone.
    virtual void resolve(const QString &name, QObject *receiver, Done done) = 0;
};
