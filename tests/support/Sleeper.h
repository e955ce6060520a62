// A sleeping computer at the far end of a private network (PrivateNetwork::addHost with no
// address): it waits for a magic packet with its MAC, then, as a computer coming out of sleep,
// takes its address after addressDelayMs (its card answers ARP; a firewall of its namespace
// still drops TCP and ICMP) and opens its services serviceDelayMs later (the firewall goes, and
// port 22 listens). It runs on a thread of its own inside the far end's namespace.
#pragma once

#include "support/PrivateNetwork.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <thread>

class Sleeper
{
public:
    struct Timing
    {
        int addressDelayMs = 0;
        int serviceDelayMs = 0;
    };

    // mac as "02:00:00:00:00:01", the far end's own.
    Sleeper(PrivateNetwork::Networks &networks, int n, const QString &mac, Timing timing);
    ~Sleeper();
    Sleeper(const Sleeper &) = delete;
    Sleeper &operator=(const Sleeper &) = delete;

    // Empty when it sleeps and listens, else why not.
    QString error() const { return m_error; }
    bool woken() const { return m_woken; }

private:
    void run();

    PrivateNetwork::Networks &m_networks;
    int m_n;
    QByteArray m_mac;
    Timing m_timing;
    QString m_error;
    int m_udp = -1;
    int m_tcp = -1;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_woken{false};
    std::thread m_thread;
};
