// kiroda --status [TARGET...] [--timeout=SECONDS]: one probe round over the targets (every
// filled slot without one), as the power state window makes it, ended within its limit, and one
// line per computer with its verdict, in the order the targets name them.
#pragma once

#include "Command.h"

class StatusCommand final : public Command
{
public:
    QString check(const Invocation &invocation) const override;
    int run(const Invocation &invocation, const HostRoster &roster) override;
};
