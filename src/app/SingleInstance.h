// One program per settings file, wherever it is started from: the first start on a file answers
// the later ones, which bring its window to the front and end.
//
// The rule is tied to the file itself: flock(2) on "<file>.instance" beside the file's real path
// (links resolved as the store resolves them, so a store reached through a link and through its
// real path is one store; nothing is made beside a store that is not the user's alone, nor
// beside one that is no regular file), opened without following a link and made 0600;
// whatever runtime folder or computer the start comes from (over NFS the lock holds across
// computers). The system drops the lock with the process however it ends, so a run that crashed
// leaves only files. The holder writes its process id, host name and socket into the lock file,
// so that a later start can find it, or say what holds the file when it cannot reach it. A lock
// file of another user's is not trusted at all: the start says so and ends.
//
// The socket that raises the first window is a Unix-domain socket in the runtime folder
// ($XDG_RUNTIME_DIR, else Qt's per-user fallback), named by a hash of the file's real path. A
// thread of its own answers it at once, also while the window is still being built or a box is
// open; the raising itself is left to the event loop. Only a socket of this user's counts as an
// answer (the peer's credentials). A holder that does not answer within AnswerWaitMs (a stopped
// or hung one) is told to the caller, one on another computer at once.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <atomic>
#include <thread>

// What the lock file says about the program that holds it; empty where it says nothing.
struct StoreHolder
{
    qint64 pid = 0;
    QString host;   // its computer's host name
    QString socket; // where it answers
    bool onThisComputer() const;
};

class SingleInstance final : public QObject
{
    Q_OBJECT
public:
    // How long a later start tries to reach the first one.
    static constexpr int AnswerWaitMs = 1500;

    enum class Claim
    {
        Ours,       // no other program runs on the file: this one answers later starts from now on
        Raised,     // another one does, and was asked to come to the front: this start is to end
        Unanswered, // another one holds the file but could not be reached: see holder()
        Untrusted   // the lock file is another user's: this start is to end, telling so
    };

    explicit SingleInstance(const QString &storePath);
    ~SingleInstance() override;
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    // Where neither the lock nor the socket can be made, the start runs (Ours).
    Claim claim();
    // The window a later start brings to the front (else any window of the program).
    void setWindow(QWidget *window) { m_window = window; }
    // What the end of the program does (also the destructor): the socket removed, the holder's
    // note cleared, the lock let go. For an end that runs no destructor.
    void release();

    QString storePath() const { return m_store; } // the file's real path
    QString lockPath() const { return m_store + QStringLiteral(".instance"); }
    // The socket's usual place; empty without a runtime folder.
    QString socketPath() const { return m_socketBase; }
    // After Unanswered: what the lock file said about the holder.
    const StoreHolder &holder() const { return m_holder; }

private:
    bool openLock(bool &untrusted);
    bool ownedByOtherUser(int fd) const;
    bool askRunningProgram(const QString &socket, int waitMs) const;
    void becomeTheProgram();
    bool listenAt(const QString &path);
    void writeHolder() const;
    StoreHolder readHolder() const;
    void answerRequests();
    void raise();

    QString m_store;         // the file's real path
    QString m_storeFolder;   // the folder it is in
    bool m_lockable = false; // a lock may be made beside it (the store is the user's alone)
    int m_folder = -1;       // that folder, open while the program runs
    QString m_socketBase;
    QString m_socket; // the one this program listens at
    int m_lock = -1;  // the lock file (or the directory in its place), open while the program runs
    bool m_lockIsFolder = false; // a directory sits at the lock file's place
    bool m_ours = false;         // the lock is ours
    int m_server = -1;           // the listening socket, once the lock is ours
    int m_stop[2] = {-1, -1};    // tells the answering thread to end
    std::thread m_answering;
    std::atomic<bool> m_raisePending{false};
    StoreHolder m_holder;
    QPointer<QWidget> m_window;
};
