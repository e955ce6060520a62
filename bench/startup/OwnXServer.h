// A virtual X server of the benchmark's own (Xvfb at 96 dpi on a display number it finds free),
// so that runs under X11 neither need nor disturb anybody else's server. It ends with this
// object, and with the benchmark if that dies first.
#pragma once

#include <sys/types.h>

#include <string>

namespace Bench {
class OwnXServer
{
public:
    OwnXServer();
    ~OwnXServer();
    OwnXServer(const OwnXServer &) = delete;
    OwnXServer &operator=(const OwnXServer &) = delete;

    // ":N", or empty when no server could be started (then `why()` says why).
    const std::string &display() const { return m_display; }
    const std::string &why() const { return m_why; }

private:
    pid_t m_pid = -1;
    std::string m_display;
    std::string m_why;
};
} // namespace Bench
