#include "SingleInstance.h"

#include "settings/StorePlace.h"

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
{
    const StorePlace place = Find_Store_Place(storePath);
    m_store =
        place.refused() ? QDir::cleanPath(QFileInfo(storePath).absoluteFilePath()) : place.path;
    m_storeFolder = place.refused() ? QFileInfo(m_store).absolutePath() : place.folder;
    m_lockable = !place.refused() && (!place.exists || place.regular);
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
    release();
}

void SingleInstance::release()
{
    if (m_answering.joinable()) {
        static_cast<void>(::write(m_stop[1], "x", 1));
        m_answering.join();
    }
    for (int &fd : m_stop) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
    if (m_server >= 0) {
        ::close(m_server);
        m_server = -1;
        ::unlink(QFile::encodeName(m_socket).constData()); // ours: nobody else binds while we hold
    }
    if (m_lock >= 0) {
        if (m_ours && m_lockIsFolder)
            ::unlinkat(m_lock, "holder", 0); // no holder any more
        else if (m_ours)
            static_cast<void>(::ftruncate(m_lock, 0));
        ::close(m_lock);
        m_lock = -1;
    }
    if (m_folder >= 0)
        ::close(m_folder);
    m_folder = -1;
    m_ours = false;
}

bool SingleInstance::ownedByOtherUser(int fd) const
{
    struct stat status = {};
    return ::fstat(fd, &status) == 0 && !StoreRules::Trusted_Owner(status);
}

// The lock file, made where it is missing (with the store's folder, which a first start makes
// anyway). A directory in its place is locked all the same, so it too stands for the store; the
// holder's note then goes into it. False where there is none to take; untrusted is set where it
// is another user's.
bool SingleInstance::openLock(bool &untrusted)
{
    untrusted = false;
    if (!m_lockable)
        return false; // the store's box says why
    const QByteArray folder = QFile::encodeName(m_storeFolder);
    StoreRules::Make_Folder(m_storeFolder); // never a link's target's (StorePlace)
    m_folder = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat status = {};
    if (m_folder < 0 || ::fstat(m_folder, &status) != 0 ||
        StoreRules::Folder_Refusal(status) != StoreRefusal::None)
        return false;
    const QString name = QFileInfo(lockPath()).fileName();
    m_lock = StoreRules::Open_Beside(m_folder, name, O_RDWR | O_CREAT, 0600);
    if (m_lock < 0 && (errno == EISDIR || errno == EACCES || errno == EROFS))
        m_lock = StoreRules::Open_Beside(m_folder, name, O_RDONLY);
    if (m_lock < 0 && errno == ELOOP) {
        // A link in its place: never followed, and another user's says the folder is not safe.
        const QByteArray encoded = QFile::encodeName(name);
        untrusted = ::fstatat(m_folder, encoded.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
                    !StoreRules::Trusted_Owner(status);
        return false;
    }
    if (m_lock < 0)
        return false;
    if (ownedByOtherUser(m_lock)) {
        untrusted = true;
        ::close(m_lock);
        m_lock = -1;
        return false;
    }
    m_lockIsFolder = ::fstat(m_lock, &status) == 0 && S_ISDIR(status.st_mode);
    return true;
}

SingleInstance::Claim SingleInstance::claim()
{
    bool untrusted = false;
    if (!openLock(untrusted)) // no lock can be made there: nothing to coordinate with
        return untrusted ? Claim::Untrusted : Claim::Ours;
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
    const int note = ::openat(
        m_lock, "holder",
        O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0600);
    if (note >= 0) {
        static_cast<void>(::write(note, text.constData(), size_t(text.size())));
        ::close(note);
    }
}

StoreHolder SingleInstance::readHolder() const
{
    QByteArray text;
    if (m_lockIsFolder) {
        const int note =
            ::openat(m_lock, "holder", O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        struct stat status = {};
        if (note >= 0 && ::fstat(note, &status) == 0 && S_ISREG(status.st_mode) &&
            StoreRules::Trusted_Owner(status)) {
            char buffer[4096];
            const ssize_t size = ::read(note, buffer, sizeof buffer);
            text = QByteArray(buffer, std::max<ssize_t>(size, 0));
        }
        if (note >= 0)
            ::close(note);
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
    // Without waiting: a program that does not take its connections fills its queue. Only this
    // user's own program is an answer: a socket of another user's is no holder at all.
    bool answered = false;
    ucred peer = {};
    socklen_t peerSize = sizeof peer;
    if (::connect(socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0 &&
        ::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &peerSize) == 0 &&
        peer.uid == ::geteuid()) {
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
            // The raising is queued before the reply goes: once a start has its answer, its
            // request counts in the raising to come, and one that comes after it never adds a
            // second (a reply sent first let the event loop raise in between, and the request
            // then queued another).
            if (!m_raisePending.exchange(true))
                QMetaObject::invokeMethod(this, &SingleInstance::raise, Qt::QueuedConnection);
            static_cast<void>(::send(client, Reply, sizeof Reply - 1, MSG_NOSIGNAL | MSG_DONTWAIT));
            ::close(client);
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
