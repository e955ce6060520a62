// The exit statuses of the command line, the same for every command.
#pragma once

namespace ExitStatus {
inline constexpr int Done = 0;            // every target was sent its packet (or: printed)
inline constexpr int SendFailed = 1;      // a send failed; the targets after it were still tried
inline constexpr int Usage = 2;           // a bad option or argument, an unknown or ambiguous
                                          // target, or an invalid MAC address in a target's slot
inline constexpr int StoreUnreadable = 3; // the settings file is there but cannot be read
} // namespace ExitStatus
