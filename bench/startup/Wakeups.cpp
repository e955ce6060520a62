/*
 * Starts the first subject and the plain window on each platform, one after another, and keeps
 * those that painted running together. After two seconds to settle, it takes a snapshot of their
 * context switches, gathers the probes' timer lines until the time is up, then takes a second
 * snapshot and prints the differences beside the timer counts.
 */
#include "startup/Wakeups.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include <sys/stat.h>

namespace Bench {
namespace {
// The process is held by pointer because a ProbedProcess cannot be copied or moved, while a
// Watched must move into the vector. Dropping a Watched ends its process.
struct Watched
{
    std::string name;
    std::unique_ptr<ProbedProcess> process;
    std::map<pid_t, ThreadSwitches> before;
    std::map<std::string, int> timers; // "interval receiver parent" -> events
};
} // namespace

void reportWakeups(const Subjects &list, const std::vector<Platform> &platforms, int seconds)
{
    std::printf("wake-ups of the idle programs over %d s, from 2 s after the first paint:\n",
                seconds);
    std::vector<Watched> watched;
    for (const Platform &platform : platforms) {
        for (size_t s = 0; s < list.size(); ++s) {
            if (s != 0 && s != plainIndex(list))
                continue; // the program and the plain window
            Launch launch = on(platform, list[s].launch);
            launch.environment["KIRODA_PROBE_TIMERS"] = "1";
            // The program runs on both platforms at once over one settings file: each its own
            // runtime folder, or the second would find the first there and only raise it.
            if (const auto runtime = launch.environment.find("XDG_RUNTIME_DIR");
                runtime != launch.environment.end()) {
                // Changes only this launch: on() returned a copy, so the next platform starts
                // again from the list's own folder.
                runtime->second += "/" + platform.name;
                ::mkdir(runtime->second.c_str(), 0700);
            }
            Watched w{list[s].name + " under " + platform.name, nullptr, {}, {}};
            w.process = std::make_unique<ProbedProcess>(launch, KIRODA_PROBE_LIBRARY);
            // Waits up to the default 20 s for each program, so the starts do not overlap. On
            // failure w goes out of scope, which ends the process.
            if (!w.process->firstPaintMs()) {
                std::printf("  %s did not paint\n", w.name.c_str());
                continue;
            }
            watched.push_back(std::move(w));
        }
    }
    // Counted from the last first paint; programs started earlier have been idle for longer.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const long long from = monotonicNs();
    for (Watched &w : watched)
        w.before = contextSwitches(w.process->pid());
    // The LL keeps the product out of int, which 3 s in nanoseconds would already overflow.
    const long long until = from + seconds * 1000000000LL;
    while (monotonicNs() < until) {
        for (Watched &w : watched) {
            // Waits at most 50 ms for a line before the next process gets its turn.
            while (const auto line = w.process->nextLine(monotonicNs() + 50000000LL)) {
                if (line->rfind("timer ", 0) != 0)
                    continue;
                // From "timer 5000 1000 A B", at becomes 5000 and the key "1000 A B", so equal
                // timers add up in one entry.
                const std::string rest = line->substr(6);
                const long long at = std::stoll(rest.substr(0, rest.find(' ')));
                // Lines from the start and the settling time are still in the pipe and are dropped
                // here by their time.
                if (at >= from && at < until)
                    ++w.timers[rest.substr(rest.find(' ') + 1)];
            }
        }
    }
    for (Watched &w : watched) {
        const auto after = contextSwitches(w.process->pid());
        long long total = 0;
        std::string threads;
        for (const auto &[tid, now] : after) {
            const auto was = w.before.find(tid);
            // A thread missing from the first snapshot counts from 0; one that ended before the
            // second is not counted. Going from 120 to 135 gives 15.
            const long long v = now.voluntary - (was == w.before.end() ? 0 : was->second.voluntary);
            const long long i =
                now.involuntary - (was == w.before.end() ? 0 : was->second.involuntary);
            total += v + i;
            if (v + i > 0)
                threads += "  " + now.name + " " + std::to_string(v) + "+" + std::to_string(i);
        }
        std::printf("  %-32s %lld context switches (voluntary+involuntary by thread:%s)\n",
                    w.name.c_str(), total, threads.empty() ? " none" : threads.c_str());
        if (w.timers.empty())
            std::printf("      no timer event\n");
        for (const auto &[timer, count] : w.timers)
            std::printf("      %3d timer events: interval %s\n", count, timer.c_str());
    }
    std::printf("  (a timer line: interval in ms, the receiver and its parent as class/name)\n");
}
} // namespace Bench
