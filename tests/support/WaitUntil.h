// Runs the event loop until a condition holds or a limit passes, looking every 20 ms, for code
// that has no signal to wait on (a forked child, a benchmark). processEvents with a time would
// spin instead of sleeping.
#pragma once

#include <QEventLoop>
#include <QTimer>

#include <functional>

// True when done() held before limitMs passed.
inline bool Wait_Until(const std::function<bool()> &done, int limitMs)
{
    QEventLoop loop;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    look.start(20);
    QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
    if (!done())
        loop.exec();
    return done();
}
