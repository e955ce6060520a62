// The real resolver: getaddrinfo (hosts file, DNS, mDNS: whatever the system's name service
// switch holds) on a small pool of threads shared by the process; a name asked for while its
// lookup is still queued or running is not looked up again, its answer goes to every asker.
#pragma once

#include "presence/HostResolver.h"

class SystemHostResolver final : public HostResolver
{
public:
    void resolve(const QString &name, QObject *receiver, Done done) override;
    // How many lookups run at most at once (as many threads).
    static int poolSize();
};
