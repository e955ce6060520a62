#include "SingleInstance.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QWidget>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
// One spelling of the file's path, so that two names of one folder meet.
QString canonicalStorePath(const QString &storePath)
{
    const QFileInfo file(storePath);
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    return (folder.isEmpty() ? file.absolutePath() : folder) + QLatin1Char('/') + file.fileName();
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
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::answer);
}

SingleInstance::~SingleInstance()
{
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
    // The lock is ours, so a socket file there is left from a run that crashed.
    const QString name = m_base + QStringLiteral(".socket");
    QLocalServer::removeServer(name);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    m_server.listen(name); // when it cannot, later starts wait in vain and end
    return true;
}

// A connection is the request: the running program comes to the front and then answers.
bool SingleInstance::askRunningProgram() const
{
    QLocalSocket socket;
    socket.connectToServer(m_base + QStringLiteral(".socket"));
    if (!socket.waitForConnected(AnswerWaitMs))
        return false;
    socket.waitForReadyRead(AnswerWaitMs);
    return true;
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
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        socket->write("raised\n");
        socket->flush();
        socket->disconnectFromServer();
    }
}
