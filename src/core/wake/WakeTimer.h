// The wait between two sends of one computer (its 回数), behind a seam: the program waits on the
// event loop (a timer, never a sleep, so that a window stays live), tests fire the waits when
// they choose.
#pragma once

#include <QObject>

#include <functional>

class WakeTimer
{
public:
    virtual ~WakeTimer() = default;
    // Runs fire on receiver's thread after ms milliseconds, and never once receiver is gone.
    virtual void after(int ms, QObject *receiver, std::function<void()> fire) = 0;
};

class EventLoopWakeTimer final : public WakeTimer
{
public:
    void after(int ms, QObject *receiver, std::function<void()> fire) override;
};
