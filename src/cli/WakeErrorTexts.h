// What each error number of the wake-up means (WakeErrors.h), in the command line's words:
// README's table of error numbers, one line each. The failures of a computer with a reach of
// its own name what it was sent to (its address, the computer it is woken through).
#pragma once

#include "wake/WakeReach.h"

#include <QString>

QString Wake_Error_Meaning(int number, const WakeReach &reach = {});
