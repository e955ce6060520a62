// What the sender needs beyond the endpoint for computers with a reach of their own: the
// resolver for host names, ssh for 経由, the timer between repeated sends, and where the
// networks are listed once per command. Each left null is the system's own (made at its first
// use: a command of computers with nothing set makes none of them).
#pragma once

#include <QString>

#include <functional>

class CommandNetworks;
class HostResolver;
class SshRunner;
class WakeTimer;

struct WakeServices
{
    HostResolver *resolver = nullptr;
    SshRunner *ssh = nullptr;
    WakeTimer *timer = nullptr;
    CommandNetworks *networks = nullptr; // null: each run lists the networks itself
    // Each line that the computer over there prints while it sends (slot, its 経由 as set,
    // the line); null: not shown.
    std::function<void(int slot, const QString &via, const QString &line)> relay = {};
};

// The services with every null one replaced by the system's.
HostResolver &Resolver_Of(const WakeServices &services);
SshRunner &Ssh_Of(const WakeServices &services);
WakeTimer &Timer_Of(const WakeServices &services);
