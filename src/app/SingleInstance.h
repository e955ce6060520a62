// One program per settings file: the first start on a file answers the later ones, which bring
// its window to the front and end. Per user and file: a lock and a local socket in the user's
// runtime folder ($XDG_RUNTIME_DIR, else Qt's per-user fallback), named by a hash of the file's
// path, so programs on other files (tests with stores of their own) run side by side. The lock
// is flock(2) on the lock file, which the system releases with the process however it ends: a
// run that crashed leaves only files, and the next start takes the lock and replaces the socket.
// The socket is a plain Unix-domain socket watched by the event loop, so the start pays for no
// network library.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

class QSocketNotifier;

class SingleInstance final : public QObject
{
    Q_OBJECT
public:
    // How long a later start waits for the first one to answer.
    static constexpr int AnswerWaitMs = 5000;

    explicit SingleInstance(const QString &storePath);
    ~SingleInstance() override;

    // True when no other program runs on the file: this one answers later starts from now on.
    // False when one does: it was asked to come to the front, and this start is to end. Where
    // the runtime folder cannot be used, every start runs (true).
    bool claim();
    // The window a later start brings to the front (else any window of the program).
    void setWindow(QWidget *window) { m_window = window; }

private:
    bool askRunningProgram() const;
    void answer();

    QString m_base;    // runtime folder and name, without the suffix
    int m_lock = -1;   // the lock file, open for as long as the program runs
    int m_server = -1; // the listening socket, once the lock is ours
    std::unique_ptr<QSocketNotifier> m_requests; // connections to it
    QPointer<QWidget> m_window;
};
