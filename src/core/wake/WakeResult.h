// How a run of the wake-up command ended, as the user saw it.
#pragma once

#include <QList>
#include <QStringList>

struct WakeResult
{
    enum class Box
    {
        None,      // every ticked slot of the range was sent its packet; nothing was shown
        NoAddress, // the warning that no slot of the range has a complete MAC address
        Error      // the error box "エラー" + error
    };
    Box box = Box::None;
    int error = 0; // the (first) error box's number (WakeErrors.h)
    // The networks (by name; empty for the routing table's way) that refused a send of this run.
    // With others left, each was left out from its refusal on, and the others got every slot;
    // the box came after the last slot. Empty when no network refused.
    QStringList refused;

    // The computers with a reach of their own that could not be woken, each alone (the others
    // were still tried), in slot order: its slot and the error number.
    struct Failure
    {
        int slot = 0;
        int error = 0;
        bool operator==(const Failure &) const = default;
    };
    QList<Failure> failures;

    bool succeeded() const { return box == Box::None; }
};
