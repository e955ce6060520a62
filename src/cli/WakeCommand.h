// kiroda --wake TARGET...: each computer's magic packet through the window's own sender
// (WakeSender::Send_Range), as its reach says (out of every local network when nothing is set),
// with the reach options in place of the stored settings; one line per computer.
#pragma once

#include "Command.h"

class WakeCommand final : public Command
{
public:
    QString check(const Invocation &invocation) const override;
    int run(const Invocation &invocation, const HostRoster &roster) override;
};
