// Wake-ups of the idle programs: context switches of each thread and the timer events the
// probe reports, over a stretch of idle seconds.
#pragma once

#include "startup/Subjects.h"

namespace Bench {
// The program and the plain window on every platform at once, so the stretch is waited once.
void reportWakeups(const Subjects &list, const std::vector<Platform> &platforms, int seconds);
} // namespace Bench
