// kiroda --status [TARGET...]: one probe round over the targets (every filled slot without
// one), as the power state window makes it, and one line per computer with its verdict.
#pragma once

#include "Command.h"

class StatusCommand final : public Command
{
public:
    int run(const Invocation &invocation, const HostRoster &roster) override;
};
