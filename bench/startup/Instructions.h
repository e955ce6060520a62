// Instructions of each start to its first paint under valgrind's callgrind, which counts the
// same on a busy machine as on an idle one.
#pragma once

#include "startup/Subjects.h"

#include <QString>

namespace Bench {
// Writes <folder>/<subject>.callgrind and prints the totals, the `top` costliest named
// functions (inclusive) and the instructions spent in each library; false when it could not.
bool reportInstructions(const Subjects &list, const Platform &platform, const QString &folder,
                        int top);
} // namespace Bench
