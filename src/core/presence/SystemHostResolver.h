// The real resolver: getaddrinfo (hosts file, DNS, mDNS: whatever the system's name service
// switch holds), each lookup on a thread of its own.
#pragma once

#include "presence/HostResolver.h"

class SystemHostResolver final : public HostResolver
{
public:
    void resolve(const QString &name, QObject *receiver, Done done) override;
};
