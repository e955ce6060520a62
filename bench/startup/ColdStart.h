// Cold start (fork to first paint, interleaved rounds) and idle memory of every subject.
#pragma once

#include "startup/Subjects.h"

namespace Bench {
inline constexpr double ColdTarget = 0.9;   // of the plain window's cold start
inline constexpr double MemoryTarget = 1.1; // of the plain window's idle resident set

void reportColdStart(const Subjects &list, const Platform &platform, int runs);
void reportIdleMemory(const Subjects &list, const Platform &platform);
} // namespace Bench
