// One program per settings file: a second start of the real program on the same file brings the
// first one to the front and ends, without touching the file; a program on another file runs
// beside it; a first one killed with SIGKILL leaves nothing that stops the next start. Every run
// has a runtime folder and settings of its own.
#include "settings/SettingsStore.h"
#include "SingleInstance.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <QWidget>

#include <memory>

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
} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void secondStartBringsTheFirstToTheFront();
    void twoRealProgramsOnOneStore();
    void cleanup();

private:
    std::unique_ptr<QProcess> start(const Config &config);

    QTemporaryDir m_runtime;
    std::vector<std::unique_ptr<QProcess>> m_started;
};

void TestSingleInstance::initTestCase()
{
    QVERIFY2(QFileInfo::exists(Program), qPrintable(Program));
    QVERIFY(m_runtime.isValid());
    // This process's own first program uses the same runtime folder as the ones it starts.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
}

std::unique_ptr<QProcess> TestSingleInstance::start(const Config &config)
{
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.home());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process->setProcessEnvironment(env);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(Program, {});
    return process;
}

// The first program is this test's own, so that its window can be looked at: minimized, it is
// shown again when the real program is started on the same file, and that one ends at once.
void TestSingleInstance::secondStartBringsTheFirstToTheFront()
{
    Config config;
    SingleInstance first(config.store());
    QVERIFY(first.claim());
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
    QCOMPARE(QDir(config.home() + QStringLiteral("/KIRODA")).entryList(QDir::Files), QStringList());
}

void TestSingleInstance::twoRealProgramsOnOneStore()
{
    Config shared;
    Config other;
    m_started.push_back(start(shared));
    QProcess &first = *m_started.back();
    QTRY_VERIFY_WITH_TIMEOUT(shared.startedOnIt(), 15000);

    // A second start on the same file ends; the first one runs on.
    shared.reset();
    std::unique_ptr<QProcess> second = start(shared);
    QVERIFY(second->waitForFinished(15000));
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 0);
    QVERIFY(!shared.startedOnIt());
    QCOMPARE(first.state(), QProcess::Running);

    // A program on another file starts beside it.
    m_started.push_back(start(other));
    QTRY_VERIFY_WITH_TIMEOUT(other.startedOnIt(), 15000);
    QCOMPARE(m_started.back()->state(), QProcess::Running);

    // Killed, the first one leaves its lock and its socket file behind; the next start on the
    // file runs all the same, and is then the one that later starts find.
    first.kill();
    QVERIFY(first.waitForFinished(5000));
    m_started.push_back(start(shared));
    QTRY_VERIFY_WITH_TIMEOUT(shared.startedOnIt(), 15000);
    QCOMPARE(m_started.back()->state(), QProcess::Running);
    shared.reset();
    std::unique_ptr<QProcess> later = start(shared);
    QVERIFY(later->waitForFinished(15000));
    QCOMPARE(later->exitCode(), 0);
    QVERIFY(!shared.startedOnIt());
    QCOMPARE(m_started.back()->state(), QProcess::Running);
}

void TestSingleInstance::cleanup()
{
    for (const std::unique_ptr<QProcess> &process : m_started) {
        if (process->state() == QProcess::NotRunning)
            continue;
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
