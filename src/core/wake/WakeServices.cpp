/*
 * Picks the service handed in or else one fallback per kind, shared by the whole program.
 */
#include "wake/WakeServices.h"

#include "presence/SystemHostResolver.h"
#include "wake/SshRunner.h"
#include "wake/WakeTimer.h"

HostResolver &Resolver_Of(const WakeServices &services)
{
    // Built on the first call, even when a resolver is handed in.
    static SystemHostResolver system;
    return services.resolver ? *services.resolver : system;
}

SshRunner &Ssh_Of(const WakeServices &services)
{
    static OpenSshRunner system;
    return services.ssh ? *services.ssh : system;
}

WakeTimer &Timer_Of(const WakeServices &services)
{
    static EventLoopWakeTimer system;
    return services.timer ? *services.timer : system;
}
