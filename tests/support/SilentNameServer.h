// A name server that never answers: UDP and TCP port 53 of 127.0.0.1 in the calling thread's
// network namespace, bound (the test is root there) and never read. With a resolv.conf that
// points at 127.0.0.1 and long timeouts (PrivateNetwork::Networks::useHostsFile), every lookup
// that gets past the hosts file waits as it would for a name server that is down without a
// word; none leaves the machine. Closed again with the object: the next lookups are refused at
// once.
#pragma once

#include <QString>

class SilentNameServer
{
public:
    SilentNameServer();
    ~SilentNameServer();
    SilentNameServer(const SilentNameServer &) = delete;
    SilentNameServer &operator=(const SilentNameServer &) = delete;

    // Empty when both ports are held, else why not.
    QString error() const { return m_error; }

private:
    int m_udp = -1;
    int m_tcp = -1;
    QString m_error;
};
