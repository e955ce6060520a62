/*
 * Starts the subjects one at a time under the probe and prints medians of their start times and
 * idle memory, with ratios between them. coldStarts collects a wall and a processor value per
 * subject and counted round, ratios divides them round by round, and printRatio takes the median
 * only afterwards. Which comparisons are printed depends on the order of the list and the two
 * baseline indexes. A subject that does not paint ends the report early.
 */
#include "startup/ColdStart.h"

#include "startup/Statistics.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace Bench {
namespace {
// With 4 subjects, 3 runs already sleep for 24 s in all, at 2 s per start.
constexpr int MemoryRuns = 3;

// Per subject and round: milliseconds from the fork to the first paint, and of them the time
// the program's threads were on a processor.
struct ColdStarts
{
    // Indexed by subject, then by counted round; both are filled together, so equal indexes mean
    // the same process.
    std::vector<std::vector<double>> wall, cpu;
};

// `runs` interleaved rounds; empty when a program did not paint.
ColdStarts coldStarts(const Subjects &list, const Platform &platform, int runs)
{
    const size_t n = list.size();
    ColdStarts ms{std::vector<std::vector<double>>(n), std::vector<std::vector<double>>(n)};
    for (int round = -1; round < runs; ++round) { // round -1 warms the caches, not counted
        for (size_t k = 0; k < n; ++k) {
            // The first subject moves on by one per round: with n = 3, round 0 runs 1, 2, 0 and
            // round 1 runs 2, 0, 1. The + 1 keeps round -1 from going negative before the cast.
            const size_t s = (static_cast<size_t>(round + 1) + k) % n;
            ProbedProcess process(on(platform, list[s].launch), KIRODA_PROBE_LIBRARY);
            const auto painted = process.firstPaintMs();
            if (!painted) {
                std::printf("  %s did not paint under %s\n", list[s].name.c_str(),
                            platform.name.c_str());
                return {};
            }
            // Read while the process still lives: the end of this scope kills it, and its /proc
            // entries go with it.
            const double cpu = onCpuMs(process.pid());
            if (round >= 0) {
                ms.wall[s].push_back(*painted);
                ms.cpu[s].push_back(cpu);
            }
        }
    }
    return ms;
}

std::vector<double> ratios(const std::vector<double> &a, const std::vector<double> &b)
{
    // Pairs values of the same round, so that a slow spell of the machine weighs on both sides:
    // {90, 110} over {100, 100} gives {0.9, 1.1}.
    std::vector<double> r;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        r.push_back(a[i] / b[i]);
    return r;
}

void printRatio(const std::string &label, const std::vector<double> &wall,
                const std::vector<double> &cpu, const char *target = "")
{
    std::printf("  %-32s %6.3fx  (quartiles %.3f to %.3f)  on processor %6.3fx%s\n", label.c_str(),
                median(wall), quantile(wall, 0.25), quantile(wall, 0.75), median(cpu), target);
}
} // namespace

void reportColdStart(const Subjects &list, const Platform &platform, int runs)
{
    std::printf("cold start under %s, fork to first paint, %d interleaved rounds:\n",
                platform.name.c_str(), runs);
    const ColdStarts ms = coldStarts(list, platform, runs);
    // Covers an empty list as well as a failed start, so the indexing below has data.
    if (ms.wall.empty())
        return;
    for (size_t s = 0; s < list.size(); ++s)
        std::printf("  %-32s %7.2f ms median  (quartiles %.2f to %.2f)  on processor %.2f ms\n",
                    list[s].name.c_str(), median(ms.wall[s]), quantile(ms.wall[s], 0.25),
                    quantile(ms.wall[s], 0.75), median(ms.cpu[s]));
    const size_t label = labelIndex(list);
    const size_t plain = plainIndex(list);
    const auto ratio = [&](size_t a, size_t b, const char *target = "") {
        printRatio(list[a].name + " / " + list[b].name, ratios(ms.wall[a], ms.wall[b]),
                   ratios(ms.cpu[a], ms.cpu[b]), target);
    };
    char target[48];
    std::snprintf(target, sizeof target, "  target <= %.2fx", ColdTarget);
    for (size_t s = 0; s < label; ++s) {
        ratio(s, plain, target);
        ratio(s, label);
    }
    // Starts at 1, because subject 0 against itself would only print 1.
    for (size_t s = 1; s < label; ++s)
        ratio(s, 0);
    ratio(plain, label);
}
void reportIdleMemory(const Subjects &list, const Platform &platform)
{
    std::printf("idle memory under %s, 2 s after the first paint (median of %d):\n",
                platform.name.c_str(), MemoryRuns);
    std::vector<std::vector<double>> rss(list.size()), pss(list.size()), hwm(list.size());
    for (int run = 0; run < MemoryRuns; ++run) {
        for (size_t s = 0; s < list.size(); ++s) {
            ProbedProcess process(on(platform, list[s].launch), KIRODA_PROBE_LIBRARY);
            if (!process.firstPaintMs()) {
                std::printf("  %s did not paint\n", list[s].name.c_str());
                return;
            }
            std::this_thread::sleep_for(std::chrono::seconds(2));
            // RSS counts shared pages in full, PSS only this process's share of them, and VmHWM is
            // the highest RSS so far.
            rss[s].push_back(double(statusKb(process.pid(), "VmRSS")));
            pss[s].push_back(double(pssKb(process.pid())));
            hwm[s].push_back(double(statusKb(process.pid(), "VmHWM")));
        }
    }
    const size_t plain = plainIndex(list);
    for (size_t s = 0; s < list.size(); ++s) {
        std::printf("  %-30s RSS %7.0f kB  PSS %7.0f kB  peak %7.0f kB", list[s].name.c_str(),
                    median(rss[s]), median(pss[s]), median(hwm[s]));
        // The last two subjects get no ratio: of 5, only indexes 0 to 2 do.
        if (s + 2 < list.size())
            std::printf("  RSS / baseline-plain %.3fx (target <= %.2fx)",
                        median(rss[s]) / median(rss[plain]), MemoryTarget);
        std::printf("\n");
    }
}
} // namespace Bench
