/*
 * Starts Xvfb as a child and learns through a pipe which display it took. The constructor blocks
 * until a whole line has arrived or the pipe yields nothing more, then sets either the display or
 * the reason for failing. A child that was forked is ended and reaped by the destructor, even
 * after such a failure.
 */
#include "startup/OwnXServer.h"

#include <cerrno>
#include <csignal>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Bench {
OwnXServer::OwnXServer()
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        m_why = "no pipe";
        return;
    }
    const int devNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    const std::string fd = std::to_string(fds[1]);
    const char *argv[] = {"Xvfb", "-displayfd", fd.c_str(),  "-screen", "0",    "1280x1024x24",
                          "-dpi", "96",         "-nolisten", "tcp",     nullptr};
    // Taken before the fork, so that the child can tell whether its parent died before the death
    // signal was set up.
    const pid_t parent = ::getpid();
    m_pid = ::fork();
    if (m_pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent)
            ::_exit(126);
        ::fcntl(fds[1], F_SETFD, 0);
        ::dup2(devNull, STDIN_FILENO);
        ::dup2(devNull, STDOUT_FILENO);
        ::dup2(devNull, STDERR_FILENO);
        ::execvp(argv[0], const_cast<char *const *>(argv));
        ::_exit(127);
    }
    ::close(fds[1]);
    ::close(devNull);

    // Xvfb writes the display number it took once it listens there.
    std::string number;
    pollfd wait{fds[0], POLLIN, 0};
    while (number.find('\n') == std::string::npos) {
        // The 10 s limit applies to each wait, not to the whole start.
        const int ready = ::poll(&wait, 1, 10000);
        if (ready < 0 && errno == EINTR)
            continue;
        char chunk[32];
        // A timeout counts as 0 bytes, just like the end of the pipe.
        const ssize_t n = ready > 0 ? ::read(fds[0], chunk, sizeof chunk) : 0;
        if (n <= 0)
            break;
        number.append(chunk, static_cast<size_t>(n));
    }
    ::close(fds[0]);
    if (number.find('\n') == std::string::npos) {
        m_why = "Xvfb did not start (is it installed?)";
        return;
    }
    // "99\n" becomes ":99".
    m_display = ':' + number.substr(0, number.find('\n'));
}

OwnXServer::~OwnXServer()
{
    if (m_pid > 0) {
        ::kill(m_pid, SIGTERM);
        int status = 0;
        while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
}
} // namespace Bench
