#include "SingleInstance.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>
#include <QWidget>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
// What the first program answers: it is there, and its window comes to the front.
constexpr char Reply[] = "raising\n";
const QString SocketSuffix = QStringLiteral(".socket");

// The file's real path: links of the file itself followed (also to a file not made yet), then
// one spelling of its folder.
QString realStorePath(const QString &storePath)
{
    QFileInfo file(QDir::cleanPath(QFileInfo(storePath).absoluteFilePath()));
    for (int hops = 0; hops < 40 && file.isSymLink(); ++hops)
        file = QFileInfo(file.symLinkTarget());
    if (const QString canonical = file.canonicalFilePath(); !canonical.isEmpty())
        return canonical;
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    return (folder.isEmpty() ? file.absolutePath() : folder) + QLatin1Char('/') + file.fileName();
}

QString hostName()
{
    char name[HOST_NAME_MAX + 1] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        return {};
    return QString::fromLocal8Bit(name);
}

// The socket's address; false when the path does not fit one.
bool socketAddress(const QString &path, sockaddr_un &address)
{
    const QByteArray name = QFile::encodeName(path);
    address = sockaddr_un{};
    address.sun_family = AF_UNIX;
    if (name.isEmpty() || name.size() >= static_cast<qsizetype>(sizeof address.sun_path))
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

bool StoreHolder::onThisComputer() const
{
    return host.isEmpty() || host == hostName();
}

SingleInstance::SingleInstance(const QString &storePath)
    : m_store(realStorePath(storePath)), m_storeFolder(QFileInfo(storePath).absolutePath())
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        return;
    const QByteArray hash =
        QCryptographicHash::hash(QFile::encodeName(m_store), QCryptographicHash::Sha256)
            .toHex()
            .left(16);
    m_socketBase = runtime + QStringLiteral("/kiroda-") + QString::fromLatin1(hash) + SocketSuffix;
}

SingleInstance::~SingleInstance()
{
    if (m_answering.joinable()) {
        static_cast<void>(::write(m_stop[1], "x", 1));
        m_answering.join();
    }
    for (int fd : m_stop) {
        if (fd >= 0)
            ::close(fd);
    }
    if (m_server >= 0) {
        ::close(m_server);
        ::unlink(QFile::encodeName(m_socket).constData()); // ours: nobody else binds while we hold
    }
    if (m_lock >= 0) {
        if (m_ours && m_lockIsFolder)
            QFile::remove(holderNotePath()); // no holder any more
        else if (m_ours)
            static_cast<void>(::ftruncate(m_lock, 0));
        ::close(m_lock);
    }
}

// The lock file, made where it is missing (with the store's folder, which a first start makes
// anyway). A directory in its place is locked all the same, so it too stands for the store; the
// holder's note then goes into it.
bool SingleInstance::openLock()
{
    const QByteArray path = QFile::encodeName(lockPath());
    QDir().mkpath(m_storeFolder); // not a link's target's: whoever made the link makes that
    m_lock = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, 0600);
    if (m_lock < 0 && (errno == EISDIR || errno == EACCES || errno == EROFS))
        m_lock = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    struct stat status = {};
    m_lockIsFolder = m_lock >= 0 && ::fstat(m_lock, &status) == 0 && S_ISDIR(status.st_mode);
    return m_lock >= 0;
}

SingleInstance::Claim SingleInstance::claim()
{
    if (!openLock())
        return Claim::Ours; // no lock can be made there: nothing to coordinate with
    const QDeadlineTimer deadline(AnswerWaitMs);
    while (::flock(m_lock, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR)
            return Claim::Ours; // a file system without locks
        m_holder = readHolder();
        // A program on another computer cannot be reached from here.
        if (!m_holder.onThisComputer())
            return Claim::Unanswered;
        const QString socket = m_holder.socket.isEmpty() ? m_socketBase : m_holder.socket;
        if (askRunningProgram(socket, int(deadline.remainingTime())))
            return Claim::Raised;
        // Not answering yet: it may be between taking the lock and opening its socket.
        if (deadline.hasExpired())
            return Claim::Unanswered;
        QThread::msleep(50);
    }
    becomeTheProgram();
    return Claim::Ours;
}

// The lock is ours, so a socket file at our place is left from a run that crashed: it is
// replaced. Where something else sits there (a directory), a name of our own beside it serves;
// the lock file tells later starts which.
void SingleInstance::becomeTheProgram()
{
    m_ours = true;
    if (!m_socketBase.isEmpty() && !listenAt(m_socketBase)) {
        listenAt(m_socketBase.chopped(SocketSuffix.size()) + QStringLiteral("-%1").arg(::getpid()) +
                 SocketSuffix);
    }
    writeHolder();
    if (m_server < 0 || ::pipe2(m_stop, O_CLOEXEC) != 0)
        return; // later starts are told that the program is not answering
    m_answering = std::thread([this] { answerRequests(); });
}

bool SingleInstance::listenAt(const QString &path)
{
    sockaddr_un address{};
    if (!socketAddress(path, address))
        return false;
    ::unlink(address.sun_path);
    const int server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (server < 0)
        return false;
    const mode_t mask = ::umask(077); // the user's own, like the folder it is in
    const bool bound =
        ::bind(server, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    ::umask(mask);
    if (!bound || ::listen(server, 64) != 0) {
        ::close(server);
        return false;
    }
    m_server = server;
    m_socket = path;
    return true;
}

// "pid 4242", "host name", "socket /run/user/1000/kiroda-....socket", one a line.
void SingleInstance::writeHolder() const
{
    QByteArray text =
        "pid " + QByteArray::number(::getpid()) + "\nhost " + hostName().toLocal8Bit() + '\n';
    if (!m_socket.isEmpty())
        text += "socket " + QFile::encodeName(m_socket) + '\n';
    if (!m_lockIsFolder) {
        if (::ftruncate(m_lock, 0) == 0)
            static_cast<void>(::pwrite(m_lock, text.constData(), size_t(text.size()), 0));
        return;
    }
    QFile note(holderNotePath());
    if (note.open(QIODevice::WriteOnly | QIODevice::Truncate))
        note.write(text);
}

StoreHolder SingleInstance::readHolder() const
{
    QByteArray text;
    if (m_lockIsFolder) {
        QFile note(holderNotePath());
        if (note.open(QIODevice::ReadOnly))
            text = note.read(4096);
    } else {
        char buffer[4096];
        const ssize_t size = ::pread(m_lock, buffer, sizeof buffer, 0);
        text = QByteArray(buffer, std::max<ssize_t>(size, 0));
    }
    StoreHolder holder;
    for (const QByteArray &line : text.split('\n')) {
        const qsizetype blank = line.indexOf(' ');
        const QByteArray key = line.left(blank);
        const QByteArray value = blank < 0 ? QByteArray() : line.mid(blank + 1);
        if (key == "pid")
            holder.pid = value.toLongLong();
        else if (key == "host")
            holder.host = QString::fromLocal8Bit(value);
        else if (key == "socket")
            holder.socket = QFile::decodeName(value);
    }
    return holder;
}

// A connection is the request; the reply says that the program is there.
bool SingleInstance::askRunningProgram(const QString &path, int waitMs) const
{
    sockaddr_un address{};
    if (!socketAddress(path, address))
        return false;
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (socket < 0)
        return false;
    // Without waiting: a program that does not take its connections fills its queue.
    bool answered = false;
    if (::connect(socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0) {
        pollfd reply{socket, POLLIN, 0};
        char text[sizeof Reply] = {};
        answered = ::poll(&reply, 1, std::max(waitMs, 0)) > 0 &&
                   ::recv(socket, text, sizeof text - 1, 0) > 0 &&
                   std::strncmp(text, Reply, sizeof Reply - 1) == 0;
    }
    ::close(socket);
    return answered;
}

// On the answering thread: every connection gets the reply at once, and one raising is queued
// for the event loop however many arrive meanwhile.
void SingleInstance::answerRequests()
{
    for (;;) {
        pollfd ready[2] = {{m_server, POLLIN, 0}, {m_stop[0], POLLIN, 0}};
        if (::poll(ready, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (ready[1].revents != 0)
            return;
        int client = -1;
        while ((client = ::accept4(m_server, nullptr, nullptr, SOCK_CLOEXEC)) >= 0) {
            static_cast<void>(::send(client, Reply, sizeof Reply - 1, MSG_NOSIGNAL | MSG_DONTWAIT));
            ::close(client);
            if (!m_raisePending.exchange(true))
                QMetaObject::invokeMethod(this, &SingleInstance::raise, Qt::QueuedConnection);
        }
        // Out of descriptors: the connection waits in the queue, and poll would not wait at all.
        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            ::usleep(100000);
    }
}

void SingleInstance::raise()
{
    m_raisePending = false;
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
}
