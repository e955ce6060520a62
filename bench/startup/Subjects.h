// What bench_startup starts and where: the programs (Kiroda, other builds of it, the baselines)
// and the platforms they run on.
#pragma once

#include "startup/ProbedProcess.h"

#include <string>
#include <vector>

namespace Bench {
struct Subject
{
    std::string name;
    Launch launch;
};

// The list runs: the program first, then any other builds of it, the two baselines last.
using Subjects = std::vector<Subject>;
inline size_t labelIndex(const Subjects &list)
{
    return list.size() - 2;
}
inline size_t plainIndex(const Subjects &list)
{
    return list.size() - 1;
}

struct Platform
{
    std::string name;    // QT_QPA_PLATFORM
    std::string display; // for xcb
};

// The launch on the platform: nothing of the benchmark's own display leaks in.
inline Launch on(const Platform &platform, Launch launch)
{
    launch.environment["QT_QPA_PLATFORM"] = platform.name;
    launch.unset = {"DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY"};
    if (!platform.display.empty())
        launch.environment["DISPLAY"] = platform.display;
    return launch;
}
} // namespace Bench
