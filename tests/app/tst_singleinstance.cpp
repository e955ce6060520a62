// One program per settings file: a second start of the real program on the same file brings the
// first one to the front and ends, without touching the file, wherever it is started from (with
// or without a runtime folder, through a link to the file); a program on another file runs
// beside it; a first one killed with SIGKILL leaves nothing that stops the next start; a first
// one that holds the file but cannot be reached is told within two seconds. Every run has a
// runtime folder and settings of its own.
#include "ProgramStart.h"
#include "SingleInstance.h"
#include "StoreNotices.h"
#include "support/ScriptedMessageBoxes.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <QWidget>

#include <atomic>
#include <memory>
#include <thread>

#include "support/AsNobody.h"

#include <QAction>
#include <QPushButton>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {
const QString Program = QStringLiteral(KIRODA_RUNTIME_DIR "/kiroda");

// A settings folder ($XDG_CONFIG_HOME) with a store that skips the splash.
class Config
{
public:
    Config()
    {
        QDir().mkpath(m_home.path() + QStringLiteral("/KIRODA"));
        reset();
    }
    QString home() const { return m_home.path(); }
    QString store() const { return m_home.path() + QStringLiteral("/KIRODA/KIRODA.ini"); }
    // Only OptLogo "0": a start writes the other keys' defaults once it is past the claim.
    void reset() const
    {
        QFile file(store());
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write("[Config]\nOptLogo=0\n");
    }
    bool startedOnIt() const
    {
        QFile file(store());
        return file.open(QIODevice::ReadOnly) && file.readAll().contains("OptTime(5)=");
    }

private:
    QTemporaryDir m_home;
};

// The store's folder without the lock file that the first program keeps there.
QStringList filesBesideTheLock(const Config &config)
{
    QStringList files = QDir(config.home() + QStringLiteral("/KIRODA")).entryList(QDir::Files);
    files.removeAll(QStringLiteral("KIRODA.ini.instance"));
    return files;
}

QString hostName()
{
    char name[256] = {};
    ::gethostname(name, sizeof name - 1);
    return QString::fromLocal8Bit(name);
}

// Stops the process and waits until it is stopped (the signal is delivered a moment later).
bool stopProcess(qint64 pid)
{
    if (::kill(pid_t(pid), SIGSTOP) != 0)
        return false;
    return QTest::qWaitFor(
        [pid] {
            QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
            if (!stat.open(QIODevice::ReadOnly))
                return false;
            const QByteArray text = stat.readAll();
            const qsizetype close = text.lastIndexOf(')');
            return close > 0 && text.mid(close + 2, 1) == "T";
        },
        5000);
}

// A listener at path that takes connections and never says a word (a program hung in a way
// that still accepts, or a stranger's socket).
int silentListener(const QString &path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    ::unlink(address.sun_path);
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0 ||
        ::listen(fd, 8) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}
} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void secondStartBringsTheFirstToTheFront();
    void twoRealProgramsOnOneStore();
    void oneProgramWhereverStarted_data();
    void oneProgramWhereverStarted();
    void staleSocketAfterKillIsReplaced();
    void heldButUnansweredIsTold_data();
    void heldButUnansweredIsTold();
    void stoppedFirstProgramIsToldByTheStart();
    void hostileClientsChangeNothing();
    void fiftyParallelStartsLeaveOne();
    void manyRequestsRaiseOnce();
    void nothingBesideADevice();
    void untrustedLockFileEndsTheStart_data();
    void untrustedLockFileEndsTheStart();
    void anotherUsersSocketIsNoAnswer();
    void exitCommandLeavesNothingBehind();
    void exitCommandChild();
    void cleanup();

private:
    // runtime: 0 the test's runtime folder, 1 a second one, -1 none ($XDG_RUNTIME_DIR unset).
    std::unique_ptr<QProcess> start(const QString &home, int runtime = 0);
    std::unique_ptr<QProcess> start(const Config &config) { return start(config.home()); }
    QProcess &startKept(const QString &home, int runtime = 0)
    {
        m_started.push_back(start(home, runtime));
        return *m_started.back();
    }
    // Starts the real program on config and waits until it is past its start.
    QProcess *startFirst(const Config &config, int runtime = 0);

    QTemporaryDir m_runtime;
    QTemporaryDir m_otherRuntime;
    std::vector<std::unique_ptr<QProcess>> m_started;
};

void TestSingleInstance::initTestCase()
{
    QVERIFY2(QFileInfo::exists(Program), qPrintable(Program));
    QVERIFY(m_runtime.isValid());
    // This process's own first program uses the same runtime folder as the ones it starts (the
    // exit command's child keeps the one it was given).
    if (qEnvironmentVariableIsEmpty("KIRODA_EXIT_COMMAND_CHILD"))
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
}

std::unique_ptr<QProcess> TestSingleInstance::start(const QString &home, int runtime)
{
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home);
    if (runtime < 0)
        env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    else
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"),
                   runtime == 0 ? m_runtime.path() : m_otherRuntime.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process->setProcessEnvironment(env);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(Program, {});
    return process;
}

// Past its start means the holder of the store's lock too: the lock file (or the note in a
// directory at its place) names it; a start that could make no lock runs all the same, and would
// be no first program to find.
QProcess *TestSingleInstance::startFirst(const Config &config, int runtime)
{
    QProcess &first = startKept(config.home(), runtime);
    const QByteArray pid = "pid " + QByteArray::number(first.processId()) + '\n';
    const auto holds = [&] {
        const QString lockPath = SingleInstance(config.store()).lockPath();
        QFile lock(QFileInfo(lockPath).isDir() ? lockPath + u"/holder"_s : lockPath);
        return lock.open(QIODevice::ReadOnly) && lock.readAll().startsWith(pid);
    };
    if (!QTest::qWaitFor([&] { return config.startedOnIt() && holds(); }, 15000)) {
        qWarning("the first program %lld did not start as the holder of %s (started: %d)",
                 qlonglong(first.processId()), qPrintable(config.store()),
                 int(config.startedOnIt()));
        return nullptr;
    }
    return &first;
}

// The first program is this test's own, so that its window can be looked at: minimized, it is
// shown again when the real program is started on the same file, and that one ends at once.
void TestSingleInstance::secondStartBringsTheFirstToTheFront()
{
    Config config;
    SingleInstance first(config.store());
    QCOMPARE(first.claim(), SingleInstance::Claim::Ours);
    QWidget window;
    window.setObjectName(QStringLiteral("first"));
    window.show();
    window.showMinimized();
    QTRY_VERIFY(window.isMinimized());
    first.setWindow(&window);
    QFile::remove(config.store());

    std::unique_ptr<QProcess> second = start(config);
    QVERIFY(second->waitForStarted());
    // The first one answers from this event loop.
    QTRY_COMPARE_WITH_TIMEOUT(second->state(), QProcess::NotRunning, 15000);
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 0);
    QVERIFY(!window.isMinimized());
    QVERIFY(window.isVisible());
    // It ended before reading the store: nothing written, nothing copied aside.
    QVERIFY(!QFileInfo::exists(config.store()));
    QCOMPARE(filesBesideTheLock(config), QStringList());
}

void TestSingleInstance::twoRealProgramsOnOneStore()
{
    Config shared;
    Config other;
    QProcess *first = startFirst(shared);
    QVERIFY(first);
    // The lock file says who holds the store.
    QFile lock(SingleInstance(shared.store()).lockPath());
    QVERIFY(lock.open(QIODevice::ReadOnly));
    const QByteArray holder = lock.readAll();
    QVERIFY2(holder.contains("pid " + QByteArray::number(first->processId()) + '\n'), holder);
    QVERIFY2(holder.contains("host " + hostName().toLocal8Bit() + '\n'), holder);

    // A second start on the same file ends; the first one runs on.
    shared.reset();
    std::unique_ptr<QProcess> second = start(shared);
    QVERIFY(second->waitForFinished(15000));
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 0);
    QVERIFY(!shared.startedOnIt());
    QCOMPARE(first->state(), QProcess::Running);

    // A program on another file starts beside it.
    QVERIFY(startFirst(other));
    QCOMPARE(m_started.back()->state(), QProcess::Running);

    // Killed, the first one leaves its lock and its socket file behind; the next start on the
    // file runs all the same, and is then the one that later starts find.
    first->kill();
    QVERIFY(first->waitForFinished(5000));
    QVERIFY(startFirst(shared));
    QCOMPARE(m_started.back()->state(), QProcess::Running);
    shared.reset();
    std::unique_ptr<QProcess> later = start(shared);
    QVERIFY(later->waitForFinished(15000));
    QCOMPARE(later->exitCode(), 0);
    QVERIFY(!shared.startedOnIt());
    QCOMPARE(m_started.back()->state(), QProcess::Running);
}

// Two starts that differ in where they come from, on one store: the second one ends without
// a word (a box would keep it open) and without writing the store, and the first runs on.
void TestSingleInstance::oneProgramWhereverStarted_data()
{
    QTest::addColumn<int>("firstRuntime"); // 0 the test's folder, 1 another one, -1 none
    QTest::addColumn<int>("secondRuntime");
    QTest::addColumn<QString>("blocked"); // a directory at the place of "lock" or "socket"
    QTest::addColumn<QString>("reached"); // the second start's store: "same", "linked file",
                                          // "linked folder"

    QTest::newRow("second start without XDG_RUNTIME_DIR (from cron or ssh)") << 0 << -1 << ""
                                                                             << "same";
    QTest::newRow("first start without XDG_RUNTIME_DIR") << -1 << 0 << ""
                                                         << "same";
    QTest::newRow("two runtime folders") << 0 << 1 << ""
                                         << "same";
    QTest::newRow("a directory at the lock's place") << 0 << 0 << "lock"
                                                     << "same";
    QTest::newRow("a directory at the lock's place, two runtime folders") << 0 << 1 << "lock"
                                                                          << "same";
    QTest::newRow("a directory at the socket's place") << 0 << 0 << "socket"
                                                       << "same";
    QTest::newRow("a directory at the socket's place, second start without XDG_RUNTIME_DIR")
        << 0 << -1 << "socket"
        << "same";
    QTest::newRow("store file reached through a link") << 0 << 0 << ""
                                                       << "linked file";
    QTest::newRow("store folder reached through a link") << 0 << 0 << ""
                                                         << "linked folder";
    QTest::newRow("store file reached through a link, two runtime folders") << 0 << 1 << ""
                                                                            << "linked file";
}

void TestSingleInstance::oneProgramWhereverStarted()
{
    QFETCH(int, firstRuntime);
    QFETCH(int, secondRuntime);
    QFETCH(QString, blocked);
    QFETCH(QString, reached);

    Config config;
    const SingleInstance names(config.store());
    if (blocked == u"lock"_s)
        QVERIFY(QDir().mkdir(names.lockPath()));
    if (blocked == u"socket"_s)
        QVERIFY(QDir().mkdir(names.socketPath())); // this test's runtime folder
    const auto removeBlocker = qScopeGuard([&] {
        if (!blocked.isEmpty())
            QDir().rmdir(blocked == u"lock"_s ? names.lockPath() : names.socketPath());
    });

    QTemporaryDir linkHome;
    QString secondHome = config.home();
    if (reached == u"linked file"_s) {
        QVERIFY(QDir().mkpath(linkHome.path() + u"/KIRODA"_s));
        QVERIFY(QFile::link(config.store(), linkHome.path() + u"/KIRODA/KIRODA.ini"_s));
        secondHome = linkHome.path();
    } else if (reached == u"linked folder"_s) {
        QVERIFY(QFile::link(config.home() + u"/KIRODA"_s, linkHome.path() + u"/KIRODA"_s));
        secondHome = linkHome.path();
    }

    QProcess *first = startFirst(config, firstRuntime);
    QVERIFY(first);
    // A socket in Qt's shared fallback folder goes with the test.
    const auto removeFallbackSocket = qScopeGuard([&] {
        if (firstRuntime >= 0)
            return;
        first->kill();
        first->waitForFinished(5000);
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        qunsetenv("XDG_RUNTIME_DIR");
        QFile::remove(SingleInstance(config.store()).socketPath());
        qputenv("XDG_RUNTIME_DIR", runtime);
    });
    config.reset();
    std::unique_ptr<QProcess> second = start(secondHome, secondRuntime);
    QVERIFY2(second->waitForFinished(10000), "the second start is still running");
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 0);
    QVERIFY(!config.startedOnIt());
    QCOMPARE(first->state(), QProcess::Running);
}

// Killed with SIGKILL, the first program leaves its socket file; the next start is the program
// at once (no waiting on the dead socket) and answers the one after it, whose window comes up.
void TestSingleInstance::staleSocketAfterKillIsReplaced()
{
    Config config;
    QProcess *killed = startFirst(config);
    QVERIFY(killed);
    const QString socket = SingleInstance(config.store()).socketPath();
    QVERIFY(QFileInfo::exists(socket));
    killed->kill();
    QVERIFY(killed->waitForFinished(5000));
    QVERIFY(QFileInfo::exists(socket)); // left behind

    QElapsedTimer clock;
    clock.start();
    SingleInstance next(config.store());
    QCOMPARE(next.claim(), SingleInstance::Claim::Ours);
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    QWidget window;
    window.show();
    window.showMinimized();
    QTRY_VERIFY(window.isMinimized());
    next.setWindow(&window);

    clock.restart();
    std::unique_ptr<QProcess> later = start(config);
    QTRY_VERIFY_WITH_TIMEOUT(!window.isMinimized(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(later->state(), QProcess::NotRunning, 10000);
    QCOMPARE(later->exitCode(), 0);
    // It was answered, not left to give up.
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
}

// The store is held, but whatever holds it does not answer: the later start finds out within
// two seconds and says which file and what holds it.
void TestSingleInstance::heldButUnansweredIsTold_data()
{
    QTest::addColumn<QString>("holder");
    QTest::addColumn<QString>("told"); // the line about the holder; %1 its pid

    QTest::newRow("a real first program, stopped (SIGSTOP)")
        << "stopped" << u"使用中のプログラム：プロセス %1（応答がありません）　"_s;
    QTest::newRow("a program on another computer (shared home folder)")
        << "another computer"
        << u"使用中のプログラム：コンピュータ「another-host.example」のプロセス 4242　"_s;
    QTest::newRow("its socket takes connections and says nothing")
        << "silent socket" << u"使用中のプログラム：プロセス %1（応答がありません）　"_s;
    QTest::newRow("its socket takes connections and closes them without a word")
        << "closing socket" << u"使用中のプログラム：プロセス %1（応答がありません）　"_s;
    QTest::newRow("no socket at all")
        << "no socket" << u"使用中のプログラム：プロセス %1（応答がありません）　"_s;
    QTest::newRow("the lock file says nothing") << "nothing said" << QString();
}

void TestSingleInstance::heldButUnansweredIsTold()
{
    QFETCH(QString, holder);
    QFETCH(QString, told);

    Config config;
    const SingleInstance names(config.store());
    qint64 pid = ::getpid();
    int lock = -1;
    int listener = -1;
    const auto release = qScopeGuard([&] {
        if (lock >= 0)
            ::close(lock);
        if (listener >= 0)
            ::close(listener);
    });
    if (holder == u"stopped"_s) {
        QProcess *first = startFirst(config);
        QVERIFY(first);
        pid = first->processId();
        QVERIFY(stopProcess(pid));
        QCOMPARE(first->state(), QProcess::Running); // stopped, not ended
        config.reset();
    } else {
        // The lock held here, the lock file written as its holder would.
        lock = ::open(QFile::encodeName(names.lockPath()).constData(), O_RDWR | O_CREAT, 0600);
        QVERIFY(lock >= 0);
        QCOMPARE(::flock(lock, LOCK_EX | LOCK_NB), 0);
        QByteArray text;
        if (holder == u"another computer"_s)
            text = "pid 4242\nhost another-host.example\nsocket " +
                   QFile::encodeName(names.socketPath()) + '\n';
        else if (holder != u"nothing said"_s)
            text = "pid " + QByteArray::number(pid) + "\nhost " + hostName().toLocal8Bit() + '\n';
        QCOMPARE(::write(lock, text.constData(), size_t(text.size())), ssize_t(text.size()));
        if (holder == u"silent socket"_s || holder == u"another computer"_s ||
            holder == u"closing socket"_s) {
            listener = silentListener(names.socketPath());
            QVERIFY(listener >= 0);
        }
    }
    // One that takes each connection and closes it at once.
    std::atomic<bool> closing{holder == u"closing socket"_s};
    std::thread closer;
    if (closing) {
        closer = std::thread([&] {
            while (closing) {
                pollfd ready{listener, POLLIN, 0};
                if (::poll(&ready, 1, 20) > 0) {
                    const int client = ::accept(listener, nullptr, nullptr);
                    if (client >= 0)
                        ::close(client);
                }
            }
        });
    }
    const auto stopCloser = qScopeGuard([&] {
        closing = false;
        if (closer.joinable())
            closer.join();
    });

    QElapsedTimer clock;
    clock.start();
    SingleInstance later(config.store());
    QCOMPARE(later.claim(), SingleInstance::Claim::Unanswered);
    QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
    // One on another computer cannot be reached from here: told at once.
    if (holder == u"another computer"_s)
        QVERIFY2(clock.elapsed() < 500, qPrintable(QString::number(clock.elapsed())));

    ScriptedMessageBoxes boxes;
    Tell_Store_In_Use(later.storePath(), later.holder(), boxes);
    const QString real = QFileInfo(config.store()).canonicalFilePath();
    QString text = u"設定ファイル「%1」は他の Kiroda が使用中です。　\n"_s.arg(real);
    if (!told.isEmpty())
        text += (told.contains(u"%1"_s) ? told.arg(pid) : told) + u"\n"_s;
    text += u"この Kiroda は終了します。　"_s;
    QCOMPARE(boxes.texts(), QStringList{text});
    QCOMPARE(boxes.shown().first().request.title, u"設定確認"_s);
    QCOMPARE(boxes.shown().first().request.icon, BoxIcon::Exclamation);
    QVERIFY(!config.startedOnIt()); // the later start never read the store
}

// The real start, as a user meets it: the first program is stopped; the start shows the box in
// the program's own style within two seconds and, once it is answered, ends.
void TestSingleInstance::stoppedFirstProgramIsToldByTheStart()
{
    Config config;
    QProcess *first = startFirst(config);
    QVERIFY(first);
    QVERIFY(stopProcess(first->processId()));
    config.reset();

    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.home()));
    const auto restore = qScopeGuard([] { qunsetenv("XDG_CONFIG_HOME"); });
    QElapsedTimer clock;
    clock.start();
    qint64 shownAfter = -1;
    QString shown;
    QString title;
    QTimer answerer;
    answerer.setInterval(20);
    connect(&answerer, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || shownAfter >= 0)
            return;
        shownAfter = clock.elapsed();
        shown = box->text();
        title = box->windowTitle();
        box->accept();
    });
    answerer.start();
    QVERIFY(!Program_Start()); // ends
    QVERIFY2(shownAfter >= 0 && shownAfter < 2000, qPrintable(QString::number(shownAfter)));
    const QString real = QFileInfo(config.store()).canonicalFilePath();
    QVERIFY2(shown.startsWith(u"設定ファイル「%1」は他の Kiroda が使用中です。"_s.arg(real)),
             qPrintable(shown));
    QVERIFY2(shown.contains(u"プロセス %1"_s.arg(first->processId())), qPrintable(shown));
    QCOMPARE(title, u"設定確認"_s);
    QVERIFY(!config.startedOnIt());
}

// Clients that hold connections open, never read, or pour bytes in: the first program runs on
// and still answers a real start, whose request brings its window to the front.
void TestSingleInstance::hostileClientsChangeNothing()
{
    Config config;
    SingleInstance first(config.store());
    QCOMPARE(first.claim(), SingleInstance::Claim::Ours);
    QWidget window;
    window.show();
    window.showMinimized();
    QTRY_VERIFY(window.isMinimized());
    first.setWindow(&window);

    std::vector<int> hostile;
    const auto closeAll = qScopeGuard([&] {
        for (int fd : hostile)
            ::close(fd);
    });
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(first.socketPath());
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const QByteArray garbage(1 << 20, 'x');
    for (int i = 0; i < 200; ++i) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        QVERIFY(fd >= 0);
        hostile.push_back(fd);
        if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0 &&
            i % 2 == 0)
            static_cast<void>(::send(fd, garbage.constData(), size_t(garbage.size()),
                                     MSG_NOSIGNAL | MSG_DONTWAIT));
    }
    QTest::qWait(200);
    window.showMinimized();
    QTRY_VERIFY(window.isMinimized());

    std::unique_ptr<QProcess> second = start(config);
    QTRY_VERIFY_WITH_TIMEOUT(!window.isMinimized(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(second->state(), QProcess::NotRunning, 10000);
    QCOMPARE(second->exitCode(), 0);
    QCOMPARE(filesBesideTheLock(config), QStringList{u"KIRODA.ini"_s});
}

// Fifty starts at once on one store: one of them is the program, every other ends (without a
// box, which would keep it running) and the store holds one start's defaults.
void TestSingleInstance::fiftyParallelStartsLeaveOne()
{
    Config config;
    std::vector<std::unique_ptr<QProcess>> starts;
    for (int i = 0; i < 50; ++i)
        starts.push_back(start(config));
    QTRY_VERIFY_WITH_TIMEOUT(std::count_if(starts.begin(), starts.end(),
                                           [](const std::unique_ptr<QProcess> &p) {
                                               return p->state() == QProcess::NotRunning;
                                           }) == 49,
                             60000);
    QTest::qWait(500);
    int running = 0;
    for (std::unique_ptr<QProcess> &process : starts) {
        if (process->state() != QProcess::NotRunning) {
            ++running;
            m_started.push_back(std::move(process));
            continue;
        }
        QCOMPARE(process->exitStatus(), QProcess::NormalExit);
        QCOMPARE(process->exitCode(), 0);
    }
    QCOMPARE(running, 1);
    QVERIFY(config.startedOnIt());
}

// A window that counts how often it is shown.
class CountedWindow : public QWidget
{
public:
    int shown = 0;
    void setVisible(bool visible) override
    {
        shown += visible ? 1 : 0;
        QWidget::setVisible(visible);
    }
};

// Many later starts at once, before the event loop runs: each is answered, and the window comes
// to the front once.
void TestSingleInstance::manyRequestsRaiseOnce()
{
    Config config;
    SingleInstance first(config.store());
    QCOMPARE(first.claim(), SingleInstance::Claim::Ours);
    CountedWindow window;
    window.show();
    first.setWindow(&window);
    QTest::qWait(50);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(first.socketPath());
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const auto ask = [&](int starts) {
        int answered = 0;
        for (int i = 0; i < starts; ++i) {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            char reply[16] = {};
            if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0 &&
                ::recv(fd, reply, sizeof reply - 1, 0) > 0 && QByteArray(reply) == "raising\n")
                ++answered;
            ::close(fd);
        }
        return answered;
    };
    // What one raising shows, then what twenty starts at once show, some times over: a raising
    // queued only after its start had its answer could come after the event loop had raised
    // already, and raise again.
    window.shown = 0;
    QCOMPARE(ask(1), 1);
    QTRY_VERIFY(window.shown > 0);
    QTest::qWait(100);
    const int once = window.shown;
    for (int round = 0; round < 5; ++round) {
        window.shown = 0;
        QCOMPARE(ask(20), 20);
        QTRY_VERIFY(window.shown > 0);
        QTest::qWait(100);
        QCOMPARE(window.shown, once);
    }
}

// A store that is a link to a device: nothing is made beside the device (no lock there), and the
// start runs.
void TestSingleInstance::nothingBesideADevice()
{
    Config config;
    QVERIFY(QFile::remove(config.store()));
    QVERIFY(QFile::link(u"/dev/null"_s, config.store()));
    const auto removeStray = qScopeGuard([] { QFile::remove(u"/dev/null.instance"_s); });
    SingleInstance instance(config.store());
    QCOMPARE(instance.claim(), SingleInstance::Claim::Ours);
    QVERIFY(!QFileInfo::exists(u"/dev/null.instance"_s));
    QCOMPARE(filesBesideTheLock(config), QStringList{u"KIRODA.ini"_s});
}

// A one-program lock of another user's beside the file (made while the folder was shared, or
// planted): it is not trusted, neither its lock nor what it names; the start says so and ends.
void TestSingleInstance::untrustedLockFileEndsTheStart_data()
{
    QTest::addColumn<bool>("link");
    QTest::newRow("a file of another user's") << false;
    QTest::newRow("a link of another user's") << true;
}

void TestSingleInstance::untrustedLockFileEndsTheStart()
{
    if (::geteuid() != 0)
        QSKIP("a lock file of another user's is made by root for the user nobody");
    QFETCH(bool, link);
    Config config;
    const SingleInstance names(config.store());
    QTemporaryDir elsewhere;
    const QString target = link ? elsewhere.path() + u"/theirs"_s : names.lockPath();
    QFile lock(target);
    QVERIFY(lock.open(QIODevice::WriteOnly));
    lock.write("pid 1\nhost " + hostName().toLocal8Bit() + "\nsocket /nowhere\n");
    lock.close();
    if (link)
        QVERIFY(QFile::link(target, names.lockPath()));
    QCOMPARE(::lchown(QFile::encodeName(names.lockPath()).constData(), 65534, 65534), 0);
    SingleInstance later(config.store());
    QCOMPARE(later.claim(), SingleInstance::Claim::Untrusted);
    ScriptedMessageBoxes boxes;
    Tell_Store_Lock_Untrusted(later.storePath(), later.lockPath(), boxes);
    const QString real = QFileInfo(config.store()).canonicalFilePath();
    QCOMPARE(
        boxes.texts(),
        QStringList{u"設定ファイル「%1」は使用できません。　\n「%1.instance」は他のユーザーのファイ"
                    u"ルです。　\nこの Kiroda は終了します。　"_s.arg(real)});
    QVERIFY(!config.startedOnIt());
}

// The lock file names a socket where a program of another user's answers as the first program
// would: that is no answer (a stranger could end every start so), and the start is told that the
// holder does not answer.
void TestSingleInstance::anotherUsersSocketIsNoAnswer()
{
    if (::geteuid() != 0)
        QSKIP("the other user's socket is made by root's child as the user nobody");
    Config config;
    const SingleInstance names(config.store());
    const int lock =
        ::open(QFile::encodeName(names.lockPath()).constData(), O_RDWR | O_CREAT, 0600);
    QVERIFY(lock >= 0);
    const auto closeLock = qScopeGuard([lock] { ::close(lock); });
    QCOMPARE(::flock(lock, LOCK_EX | LOCK_NB), 0);
    QTemporaryDir strangers;
    QCOMPARE(::chmod(QFile::encodeName(strangers.path()).constData(), 0777), 0);
    const QString socket = strangers.path() + u"/kiroda.socket"_s;
    const QByteArray note = "pid " + QByteArray::number(::getpid()) + "\nhost " +
                            hostName().toLocal8Bit() + "\nsocket " + QFile::encodeName(socket) +
                            '\n';
    QCOMPARE(::write(lock, note.constData(), size_t(note.size())), ssize_t(note.size()));
    SingleInstance::Claim claim = SingleInstance::Claim::Ours;
    const AsNobody::Outcome outcome = AsNobody::run(
        [&](const AsNobody::AskParent &askParent) {
            const int listener = silentListener(socket);
            std::atomic<bool> answering{listener >= 0};
            std::thread answerer([&] {
                while (answering) {
                    pollfd ready{listener, POLLIN, 0};
                    if (::poll(&ready, 1, 20) <= 0)
                        continue;
                    const int client = ::accept(listener, nullptr, nullptr);
                    if (client >= 0) {
                        static_cast<void>(::send(client, "raising\n", 8, MSG_NOSIGNAL));
                        ::close(client);
                    }
                }
            });
            askParent(); // the parent's start runs now
            answering = false;
            answerer.join();
            return QStringList{listener >= 0 ? u"listened"_s : u"no socket"_s};
        },
        [&] { claim = SingleInstance(config.store()).claim(); });
    if (!outcome.skipped.isEmpty())
        QSKIP(qPrintable(outcome.skipped));
    QVERIFY2(outcome.failure.isEmpty(), qPrintable(outcome.failure));
    QCOMPARE(outcome.result, QStringList{u"listened"_s});
    QCOMPARE(claim, SingleInstance::Claim::Unanswered);
}

// The exit command (ﾌｧｲﾙ > Kiroda の終了) ends the process at once, and leaves what a closed window
// leaves: no socket, no holder named in the lock file. The real start runs in a child, this test
// program started again for exitCommandChild.
void TestSingleInstance::exitCommandLeavesNothingBehind()
{
    Config config;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"KIRODA_EXIT_COMMAND_CHILD"_s, u"1"_s);
    env.insert(u"XDG_CONFIG_HOME"_s, config.home());
    env.insert(u"XDG_RUNTIME_DIR"_s, m_runtime.path());
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {u"exitCommandChild"_s});
    QVERIFY(child.waitForFinished(30000));
    const QByteArray output = child.readAll();
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
             output.constData());
    QVERIFY2(output.contains("exit command given"), output.constData());
    QVERIFY(config.startedOnIt());
    const SingleInstance names(config.store());
    QVERIFY(!QFileInfo::exists(names.socketPath()));
    QFile lock(names.lockPath());
    QVERIFY(lock.open(QIODevice::ReadOnly));
    QCOMPARE(lock.readAll(), QByteArray());
}

void TestSingleInstance::exitCommandChild()
{
    if (qEnvironmentVariableIsEmpty("KIRODA_EXIT_COMMAND_CHILD"))
        QSKIP("run by exitCommandLeavesNothingBehind");
    QVERIFY(Program_Start());
    QWidget *window = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == u"KIRODA"_s)
            window = w;
    }
    QVERIFY(window);
    auto *exit = window->findChild<QAction *>(u"mnuFileEnd"_s);
    QVERIFY(exit && exit->isEnabled());
    QTimer answerer;
    connect(&answerer, &QTimer::timeout, this, [] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            for (QAbstractButton *button : box->buttons()) {
                if (box->buttonRole(button) == QMessageBox::AcceptRole)
                    button->click(); // OK
            }
        }
    });
    answerer.start(20);
    std::fputs("exit command given\n", stdout);
    std::fflush(stdout);
    exit->trigger(); // ends the process
    QFAIL("the exit command returned");
}

void TestSingleInstance::cleanup()
{
    for (const std::unique_ptr<QProcess> &process : m_started) {
        if (process->state() == QProcess::NotRunning)
            continue;
        ::kill(pid_t(process->processId()), SIGCONT);
        process->terminate();
        if (!process->waitForFinished(5000)) {
            process->kill();
            process->waitForFinished(5000);
        }
    }
    m_started.clear();
}

QTEST_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
