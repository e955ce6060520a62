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

SingleInstance::~SingleInstance() = default;

bool SingleInstance::claim()
{
    if (m_base.isEmpty())
        return true;
    m_lock = std::make_unique<QLockFile>(m_base + QStringLiteral(".lock"));
    // Held for as long as the program runs; only an owner that has ended makes it stale.
    m_lock->setStaleLockTime(0);
    const QDeadlineTimer deadline(AnswerWaitMs);
    while (!m_lock->tryLock(0)) {
        if (m_lock->error() != QLockFile::LockFailedError)
            return true; // no lock can be made there: nothing to coordinate with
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
    QWidget *window = m_window;
    if (!window || !window->isVisible()) {
        window = nullptr; // the main window is closed or not yet shown: another of the program's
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
