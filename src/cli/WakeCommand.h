// kiroda --wake TARGET...: each computer's magic packet through the window's own sender
// (WakeSender::Send_Range, out of every local network), one line per computer.
#pragma once

#include "Command.h"

class WakeCommand final : public Command
{
public:
    QString check(const Invocation &invocation) const override;
    int run(const Invocation &invocation, const HostRoster &roster) override;
};
