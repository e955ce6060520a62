#include "support/StoreWrites.h"

#include <QFileInfo>

#include <sys/inotify.h>
#include <unistd.h>

#include <cstring>

StoreWrites::StoreWrites(const QString &filePath)
    : m_name(QFileInfo(filePath).fileName().toLocal8Bit())
{
    m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_fd < 0)
        return;
    const QByteArray folder = QFileInfo(filePath).absolutePath().toLocal8Bit();
    // The moves away are watched too, only so that two writes in a row are two events: the
    // kernel folds an event into the one before it when both are the same.
    m_watch = inotify_add_watch(m_fd, folder.constData(), IN_MOVED_FROM | IN_MOVED_TO);
}

StoreWrites::~StoreWrites()
{
    if (m_fd >= 0)
        close(m_fd);
}

int StoreWrites::count()
{
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t got = m_fd >= 0 ? read(m_fd, buffer, sizeof buffer) : -1;
        if (got <= 0)
            break;
        for (ssize_t at = 0; at < got;) {
            inotify_event event;
            std::memcpy(&event, buffer + at, sizeof event);
            const char *name = buffer + at + sizeof event;
            if ((event.mask & IN_MOVED_TO) && event.len > 0 && m_name == name)
                ++m_count;
            at += static_cast<ssize_t>(sizeof event + event.len);
        }
    }
    return m_count;
}
