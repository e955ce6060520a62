// The reach options of --wake: --to, --port, --repeat, --password (or --password-stdin) and
// --via set those settings of every target's reach for this one command, in place of what the
// settings file holds for it; the settings not given stay as stored. Their values are read as
// the stored texts are (WakeReachText.h): an empty one is the default.
#pragma once

#include "Command.h"
#include "wake/WakeReach.h"

#include <optional>

struct ReachOverride
{
    std::optional<QString> address;
    std::optional<QString> port;
    std::optional<QString> repeat;
    std::optional<QString> password;
    std::optional<QString> via;
    bool passwordFromStdin = false; // password is still to be read

    // A computer's stored texts with the ones given in their place.
    ReachTexts appliedTo(ReachTexts stored) const;
};

// What is wrong with the options' values, as one usage error line; empty when nothing is.
QString Check_Reach_Options(const Invocation &invocation);
ReachOverride Reach_Override_Of(const Invocation &invocation);

// --password-stdin: the first line of standard input (read up to its end, nothing after it)
// as the password. The usage error line when it holds none; empty when it does.
QString Read_Password_From_Stdin(ReachOverride &reach);
