// The exit statuses of the command line, the same for every command.
#pragma once

namespace ExitStatus {
inline constexpr int Done = 0;            // every target was sent its packet (or: printed)
inline constexpr int SendFailed = 1;      // a send failed; the targets after it were still tried
inline constexpr int Usage = 2;           // a bad option or argument, an unknown or ambiguous
                                          // target, or an invalid MAC address in a target's slot
inline constexpr int StoreUnreadable = 3; // the settings file is there but cannot be read
inline constexpr int NotAnswered = 4;     // --wake --wait: a woken computer did not answer in time
inline constexpr int WriteError = 5;      // a result or a message could not be written (a full
                                          // disk, a closed stdout): what the other statuses say
                                          // was not all told

// The status a command ends with when two outcomes meet: a write error first (the output the
// other statuses go with is not whole), then a usage error or an unreadable file, then a failed
// send, then a computer that did not answer (it may not have been sent its packet at all), then
// success.
constexpr int Worse(int a, int b)
{
    const auto rank = [](int status) {
        switch (status) {
        case Done:
            return 0;
        case NotAnswered:
            return 1;
        case SendFailed:
            return 2;
        case WriteError:
            return 4;
        default:
            return 3;
        }
    };
    return rank(b) > rank(a) ? b : a;
}
} // namespace ExitStatus
