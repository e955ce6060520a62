/*
 * Starts a program with the probe preloaded and reads the probe's lines from a pipe; the free
 * functions read a process's memory, processor time and context switches from /proc. The
 * constructor notes the clock just before the fork, nextLine cuts the pipe's bytes into lines, and
 * firstPaintMs subtracts the fork time from the probe's stamp, which comes from the same monotonic
 * clock. The /proc readers need the process not yet reaped, so they belong before kill, a
 * successful waitForExit or the destructor.
 */
#include "startup/ProbedProcess.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace Bench {
long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

namespace {
// The parent's environment with the launch's changes, as NAME=VALUE texts.
std::vector<std::string> environmentOf(const Launch &launch)
{
    std::vector<std::string> result;
    for (char **entry = environ; *entry; ++entry) {
        const std::string text(*entry);
        const std::string name = text.substr(0, text.find('='));
        // Inherited entries that the launch sets itself are dropped too, so a name never stands
        // twice with two values.
        bool dropped = launch.environment.count(name) > 0;
        for (const std::string &unset : launch.unset)
            dropped = dropped || unset == name;
        if (!dropped)
            result.push_back(text);
    }
    // Added last, so a name that is both unset and set ends up set.
    for (const auto &[name, value] : launch.environment)
        result.push_back(name + '=' + value);
    return result;
}

// The pointers lead into the strings' own buffers: `texts` must outlive them unchanged. The
// closing null is what execve needs to find the end.
std::vector<char *> pointersTo(std::vector<std::string> &texts)
{
    std::vector<char *> pointers;
    for (std::string &text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}
} // namespace

ProbedProcess::ProbedProcess(const Launch &launch, const std::string &probeLibrary)
{
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return;
    const int devNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);

    // A copy, so the caller's launch keeps its environment and can be started again.
    Launch probed = launch;
    probed.environment["LD_PRELOAD"] = probeLibrary;
    probed.environment["KIRODA_PROBE_FD"] = std::to_string(pipeFds[1]);
    std::vector<std::string> env = environmentOf(probed);
    // execve does not search PATH, so the program has to be given as a path. All texts and
    // pointers are built before the fork because the child must not allocate.
    std::vector<std::string> argv{launch.program};
    argv.insert(argv.end(), launch.arguments.begin(), launch.arguments.end());
    std::vector<char *> envPointers = pointersTo(env);
    std::vector<char *> argvPointers = pointersTo(argv);
    const pid_t parent = ::getpid();

    // Between fork and exec only async-signal-safe calls.
    m_forkNs = monotonicNs();
    m_pid = ::fork();
    if (m_pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent died before prctl took effect, no signal would come; the changed parent id
        // reveals it.
        if (::getppid() != parent)
            ::_exit(126);
        ::fcntl(pipeFds[1], F_SETFD, 0); // the probe's end stays open across exec
        ::dup2(devNull, STDIN_FILENO);
        ::dup2(devNull, STDOUT_FILENO);
        ::dup2(devNull, STDERR_FILENO);
        ::execve(argvPointers[0], argvPointers.data(), envPointers.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    ::close(devNull);
    // With the parent's write end closed, a read returns 0 once no process holds the other end,
    // which is how nextLine notices that the program is gone.
    m_fd = pipeFds[0];
}

ProbedProcess::~ProbedProcess()
{
    kill();
}

// Returns only after the process is reaped, so the next start does not overlap with it. Calling it
// again does nothing, as both members are then -1.
void ProbedProcess::kill()
{
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        int status = 0;
        while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
        }
        m_pid = -1;
    }
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

bool ProbedProcess::waitForExit(int timeoutMs)
{
    // The LL matters: 60000 ms times 1000000 is 6e10, too large for a 32-bit int.
    const long long deadline = monotonicNs() + timeoutMs * 1000000LL;
    while (m_pid > 0) {
        int status = 0;
        const pid_t done = ::waitpid(m_pid, &status, WNOHANG);
        // An error other than an interruption means there is no such child left to wait for.
        // Clearing the id keeps kill from signalling a number that may since belong to another
        // process.
        if (done == m_pid || (done < 0 && errno != EINTR)) {
            m_pid = -1;
            break;
        }
        if (monotonicNs() > deadline)
            return false;
        ::usleep(10000);
    }
    return true;
}

std::optional<std::string> ProbedProcess::nextLine(long long deadlineNs)
{
    while (m_fd >= 0) {
        // Buffered lines come first, even past the deadline. From "painted 5\ntim" the call
        // returns "painted 5" and keeps "tim" for the next read; a last line without a newline is
        // never returned.
        const auto end = m_buffer.find('\n');
        if (end != std::string::npos) {
            std::string line = m_buffer.substr(0, end);
            m_buffer.erase(0, end + 1);
            return line;
        }
        const long long leftMs = (deadlineNs - monotonicNs()) / 1000000;
        if (leftMs < 0)
            return std::nullopt;
        pollfd wait{m_fd, POLLIN, 0};
        // One more, since the division rounds down: with 0.4 ms left, poll still waits 1 ms
        // instead of giving up early.
        const int ready = ::poll(&wait, 1, static_cast<int>(leftMs) + 1);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return std::nullopt;
        char chunk[4096];
        const ssize_t n = ::read(m_fd, chunk, sizeof chunk);
        if (n <= 0)
            return std::nullopt; // the process has ended
        m_buffer.append(chunk, static_cast<size_t>(n));
    }
    return std::nullopt;
}

std::optional<double> ProbedProcess::firstPaintMs(int timeoutMs)
{
    const long long deadline = monotonicNs() + timeoutMs * 1000000LL;
    // Other lines are consumed and dropped. A fork at 1000000000 and "painted 1250000000" give 250
    // ms, however late the line is read.
    while (const auto line = nextLine(deadline)) {
        if (line->rfind("painted ", 0) == 0)
            return (std::stoll(line->substr(8)) - m_forkNs) / 1e6;
    }
    return std::nullopt;
}

long long statusKb(pid_t pid, const char *field)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    // The colon keeps a longer name with the same beginning from matching. From "VmRSS:   5120
    // kB", stoll skips the blanks, stops at the unit and gives 5120.
    const std::string wanted = std::string(field) + ':';
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(wanted, 0) == 0)
            return std::stoll(line.substr(wanted.size()));
    }
    return -1;
}

long long pssKb(pid_t pid)
{
    std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string line;
    while (std::getline(rollup, line)) {
        // With its colon this does not match the "Pss_" lines of the same file.
        if (line.rfind("Pss:", 0) == 0)
            return std::stoll(line.substr(4));
    }
    return -1;
}

namespace {
// The thread ids of a process.
std::vector<std::string> threadsOf(pid_t pid)
{
    std::vector<std::string> ids;
    DIR *dir = ::opendir(("/proc/" + std::to_string(pid) + "/task").c_str());
    if (!dir)
        return ids;
    // A snapshot: a thread may end before its files are read.
    while (const dirent *entry = ::readdir(dir)) {
        if (entry->d_name[0] != '.')
            ids.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    return ids;
}
} // namespace

double onCpuMs(pid_t pid)
{
    long long ns = 0;
    for (const std::string &tid : threadsOf(pid)) {
        std::ifstream schedstat("/proc/" + std::to_string(pid) + "/task/" + tid + "/schedstat");
        // The first number in schedstat is the nanoseconds spent on a processor. A thread that has
        // ended adds nothing, so 2000000 and 500000 from two live ones give 2.5 ms.
        long long running = 0;
        if (schedstat >> running)
            ns += running;
    }
    return ns / 1e6;
}

std::map<pid_t, ThreadSwitches> contextSwitches(pid_t pid)
{
    std::map<pid_t, ThreadSwitches> threads;
    for (const std::string &tid : threadsOf(pid)) {
        // Makes the entry at once, so a thread whose status can no longer be read is still listed.
        ThreadSwitches &thread = threads[std::stoi(tid)];
        std::ifstream status("/proc/" + std::to_string(pid) + "/task/" + tid + "/status");
        std::string line;
        // The names must match from position 0, or "voluntary" would also be found inside
        // "nonvoluntary"; 24 and 27 are the lengths of the two prefixes with their colons.
        while (std::getline(status, line)) {
            if (line.rfind("Name:", 0) == 0)
                thread.name = line.substr(line.find_first_not_of(" \t", 5));
            else if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
                thread.voluntary = std::stoll(line.substr(24));
            else if (line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
                thread.involuntary = std::stoll(line.substr(27));
        }
    }
    return threads;
}
} // namespace Bench
