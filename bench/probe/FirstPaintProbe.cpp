// The first-paint probe: a small library that bench_startup loads into a program it starts
// (LD_PRELOAD), so that the program itself, unchanged, says when its main window's first
// pixels are out. The same probe goes into Kiroda and into the baseline windows.
//
// First paint: the first paint event of any widget of the program's main window (the top
// level that is a QMainWindow), then the rest of that repaint, whose end flushes the backing
// store; once the event loop is back (a queued call), under X11 one round trip to the server,
// which has then drawn what the flush sent. At that moment the probe writes
//     painted <CLOCK_MONOTONIC nanoseconds>
// to the file descriptor in KIRODA_PROBE_FD (standard error without it).
//
// KIRODA_PROBE_TIMERS=1: after the first paint, one line per timer event as well,
//     timer <nanoseconds> <interval ms> <receiver class>/<receiver name> <parent class>/<name>
// KIRODA_PROBE_EXIT=1: the process ends right after the first paint (for profilers).
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QTimerEvent>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <dlfcn.h>
#include <unistd.h>

namespace {
qint64 monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

int reportFd()
{
    bool ok = false;
    const int fd = qEnvironmentVariableIntValue("KIRODA_PROBE_FD", &ok);
    return ok ? fd : STDERR_FILENO;
}

void report(const QByteArray &line)
{
    static const int fd = reportFd();
    const QByteArray text = line + '\n';
    for (qsizetype done = 0; done < text.size();) {
        const ssize_t n = ::write(fd, text.constData() + done, size_t(text.size() - done));
        if (n <= 0)
            return;
        done += n;
    }
}

// Waits until the X server has handled every request sent so far (the flushed picture among
// them). libxcb is looked up only where the program has loaded it already: the probe must not
// add a library to a program that does not use it.
void roundTripToXServer()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return;
    void *xcb = dlopen("libxcb.so.1", RTLD_LAZY | RTLD_NOLOAD);
    if (!xcb)
        return;
    struct Cookie
    {
        unsigned int sequence;
    };
    using Request = Cookie (*)(xcb_connection_t *);
    using Reply = void *(*)(xcb_connection_t *, Cookie, void **);
    auto request = reinterpret_cast<Request>(dlsym(xcb, "xcb_get_input_focus"));
    auto reply = reinterpret_cast<Reply>(dlsym(xcb, "xcb_get_input_focus_reply"));
    if (request && reply)
        std::free(reply(x11->connection(), request(x11->connection()), nullptr));
    dlclose(xcb);
}

QByteArray nameOf(const QObject *object)
{
    if (!object)
        return "-";
    return QByteArray(object->metaObject()->className()) + '/' +
           (object->objectName().isEmpty() ? QByteArray("-") : object->objectName().toUtf8());
}

class Probe : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_painted && isInMainWindow(watched)) {
            m_painted = true;
            QMetaObject::invokeMethod(this, &Probe::afterFirstPaint, Qt::QueuedConnection);
        } else if (event->type() == QEvent::Timer && m_painted && m_timers) {
            reportTimer(watched, static_cast<QTimerEvent *>(event)->timerId());
        }
        return false;
    }

private:
    static bool isInMainWindow(QObject *watched)
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        return widget && qobject_cast<QMainWindow *>(widget->window());
    }

    void afterFirstPaint()
    {
        roundTripToXServer();
        report("painted " + QByteArray::number(monotonicNs()));
        if (qEnvironmentVariableIntValue("KIRODA_PROBE_EXIT") == 1)
            std::_Exit(0);
    }

    static void reportTimer(QObject *receiver, int timerId)
    {
        int interval = -1;
        if (auto *dispatcher = QAbstractEventDispatcher::instance()) {
            for (const auto &timer : dispatcher->registeredTimers(receiver)) {
                if (timer.timerId == timerId)
                    interval = timer.interval;
            }
        }
        report("timer " + QByteArray::number(monotonicNs()) + ' ' + QByteArray::number(interval) +
               ' ' + nameOf(receiver) + ' ' + nameOf(receiver->parent()));
    }

    bool m_painted = false;
    bool m_timers = qEnvironmentVariableIntValue("KIRODA_PROBE_TIMERS") == 1;
};

// Runs when the program makes its QApplication, before any window exists.
void installProbe()
{
    QCoreApplication::instance()->installEventFilter(new Probe);
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)
