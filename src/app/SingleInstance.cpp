#include "SingleInstance.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QThread>
#include <QWidget>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
// One spelling of the file's path, so that two names of one folder meet.
QString canonicalStorePath(const QString &storePath)
{
    const QFileInfo file(storePath);
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    return (folder.isEmpty() ? file.absolutePath() : folder) + QLatin1Char('/') + file.fileName();
}

// The socket's address; false when the path does not fit one.
bool socketAddress(const QString &path, sockaddr_un &address)
{
    const QByteArray name = QFile::encodeName(path);
    address = sockaddr_un{};
    address.sun_family = AF_UNIX;
    if (name.size() >= static_cast<qsizetype>(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, name.constData(), name.size());
    return true;
}

void bringToFront(QWidget *window)
{
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}
} // namespace

SingleInstance::SingleInstance(const QString &storePath)
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        return;
    const QByteArray hash =
        QCryptographicHash::hash(QFile::encodeName(canonicalStorePath(storePath)),
                                 QCryptographicHash::Sha256)
            .toHex()
            .left(16);
    m_base = runtime + QStringLiteral("/kiroda-") + QString::fromLatin1(hash);
}

SingleInstance::~SingleInstance()
{
    m_requests.reset(); // before the socket it watches
    if (m_server >= 0)
        ::close(m_server);
    if (m_lock >= 0)
        ::close(m_lock);
}

bool SingleInstance::claim()
{
    if (m_base.isEmpty())
        return true;
    m_lock = ::open(QFile::encodeName(m_base + QStringLiteral(".lock")).constData(),
                    O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_lock < 0)
        return true; // no lock can be made there: nothing to coordinate with
    const QDeadlineTimer deadline(AnswerWaitMs);
    while (::flock(m_lock, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR)
            return true;
        if (askRunningProgram())
            return false;
        // The owner is alive but not answering yet (it is starting this very moment).
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    // The lock is ours, so a socket file there is left from a run that crashed. When no socket
    // can be made, later starts wait in vain and end.
    sockaddr_un address{};
    if (!socketAddress(m_base + QStringLiteral(".socket"), address))
        return true;
    ::unlink(address.sun_path);
    m_server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (m_server < 0)
        return true;
    const mode_t mask = ::umask(077); // the user's own, like the folder it is in
    const bool bound =
        ::bind(m_server, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    ::umask(mask);
    if (!bound || ::listen(m_server, 8) != 0) {
        ::close(m_server);
        m_server = -1;
        return true;
    }
    m_requests = std::make_unique<QSocketNotifier>(m_server, QSocketNotifier::Read);
    connect(m_requests.get(), &QSocketNotifier::activated, this, &SingleInstance::answer);
    return true;
}

// A connection is the request: the running program comes to the front and then answers.
bool SingleInstance::askRunningProgram() const
{
    sockaddr_un address{};
    if (!socketAddress(m_base + QStringLiteral(".socket"), address))
        return false;
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return false;
    const bool connected =
        ::connect(socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    if (connected) {
        pollfd answer{socket, POLLIN, 0};
        if (::poll(&answer, 1, AnswerWaitMs) > 0) {
            char reply[16];
            static_cast<void>(::read(socket, reply, sizeof reply));
        }
    }
    ::close(socket);
    return connected;
}

void SingleInstance::answer()
{
    // The main window; while it is not shown (the splash, or a settings dialog left open after
    // it closed), another window of the program.
    QWidget *window = m_window;
    if (!window || !window->isVisible()) {
        window = nullptr;
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget *w : windows) {
            if (w->isVisible() && !w->inherits("QTipLabel")) {
                window = w;
                break;
            }
        }
    }
    if (window)
        bringToFront(window);
    if (QWidget *modal = QApplication::activeModalWidget()) // a box stays above its window
        bringToFront(modal);
    for (int client; (client = ::accept4(m_server, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
        static const char reply[] = "raised\n";
        static_cast<void>(::send(client, reply, sizeof reply - 1, MSG_NOSIGNAL | MSG_DONTWAIT));
        ::close(client);
    }
}
