// kiroda --list [GROUP]: the roster as tab-separated lines, for scripts and for the completion.
#pragma once

#include "Command.h"

class ListCommand final : public Command
{
public:
    int run(const Invocation &invocation, const HostRoster &roster) override;
};
