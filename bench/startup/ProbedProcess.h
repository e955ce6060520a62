// A program started by the benchmark with the first-paint probe loaded into it (see
// probe/FirstPaintProbe.cpp): the clock starts at the fork, the probe's lines come back through
// a pipe, and the process is read from outside through /proc while it runs.
#pragma once

#include <sys/types.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Bench {
// Nanoseconds of CLOCK_MONOTONIC, the clock the probe reports in.
long long monotonicNs();

struct Launch
{
    std::string program;
    std::vector<std::string> arguments;
    std::map<std::string, std::string> environment; // added to (or replacing) the parent's
    std::vector<std::string> unset;                 // taken out of the parent's
};

class ProbedProcess
{
public:
    // Starts the program with the probe in `probeLibrary`; standard input and output go to
    // /dev/null. The process ends (SIGKILL) with this object at the latest, and with the
    // benchmark if that dies first.
    ProbedProcess(const Launch &launch, const std::string &probeLibrary);
    ~ProbedProcess();
    ProbedProcess(const ProbedProcess &) = delete;
    ProbedProcess &operator=(const ProbedProcess &) = delete;

    pid_t pid() const { return m_pid; }
    long long forkNs() const { return m_forkNs; }

    // The next line of the probe, waiting at most until `deadlineNs`; nothing when the time is
    // up or the process has ended.
    std::optional<std::string> nextLine(long long deadlineNs);
    // Milliseconds from the fork to the first paint the probe reports, or nothing.
    std::optional<double> firstPaintMs(int timeoutMs = 20000);
    // Waits for the process to end by itself; false when it is still running after the time.
    bool waitForExit(int timeoutMs);
    void kill();

private:
    pid_t m_pid = -1;
    int m_fd = -1;
    long long m_forkNs = 0;
    std::string m_buffer;
};

// Fields of /proc/<pid>/status in kB (VmRSS, VmHWM, RssAnon...), -1 when missing.
long long statusKb(pid_t pid, const char *field);
// Proportional set size from /proc/<pid>/smaps_rollup in kB, -1 when unreadable.
long long pssKb(pid_t pid);

// Time the process's threads have run on a processor so far (/proc/<pid>/task/*/schedstat), in
// ms: unlike the time to the first paint, it leaves out waiting for a processor on a busy machine.
double onCpuMs(pid_t pid);

// Context switches of each thread of a process (voluntary + involuntary), by thread name and id.
struct ThreadSwitches
{
    std::string name;
    long long voluntary = 0;
    long long involuntary = 0;
};
std::map<pid_t, ThreadSwitches> contextSwitches(pid_t pid);
} // namespace Bench
