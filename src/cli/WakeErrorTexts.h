// What each error number of the wake-up means (WakeErrors.h), in the command line's words:
// README's table of error numbers, one line each.
#pragma once

#include <QString>

QString Wake_Error_Meaning(int number);
