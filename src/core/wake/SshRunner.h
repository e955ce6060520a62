// ssh behind a seam: the program runs OpenSSH's client (OpenSshRunner), tests a double that
// answers as a far computer would.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QStringList>

#include <functional>

// One run of ssh: its arguments after the program's name, and what it reads on its standard
// input (which is closed after it: a far side that reads more finds its end).
struct SshCall
{
    QStringList arguments;
    QByteArray input;
};

// How a run of ssh ended.
struct SshOutcome
{
    enum class End
    {
        Exited,     // exitCode is ssh's status: the far command's, or 255 for ssh's own failure
        NotStarted, // no ssh program here
        Crashed,    // ended by a signal
        TimedOut,   // still running at the runner's limit, and ended
    };
    End end = End::Exited;
    int exitCode = 0;
    QStringList errorLines = {}; // its standard error, ssh's own messages and the far side's
};

class SshRunner
{
public:
    using Line = std::function<void(const QString &line)>;
    using Done = std::function<void(const SshOutcome &outcome)>;
    virtual ~SshRunner() = default;
    // Starts ssh. Each line it prints (standard output and error) goes to line as it comes,
    // control characters made visible; then done, once. Both run on receiver's thread, and
    // never once receiver is gone (which ends the ssh).
    virtual void run(const SshCall &call, QObject *receiver, Line line, Done done) = 0;
};

class OpenSshRunner final : public SshRunner
{
public:
    // A run still going after LimitMs is ended (a far command that hangs).
    static constexpr int LimitMs = 60000;

    // options: arguments put before every call's own (a test's known-hosts file, key and
    // port, as `-o` options); program: the ssh to run.
    explicit OpenSshRunner(QStringList options = {}, QString program = QStringLiteral("ssh"),
                           int limitMs = LimitMs);
    void run(const SshCall &call, QObject *receiver, Line line, Done done) override;

private:
    QStringList m_options;
    QString m_program;
    int m_limitMs;
};

// A dry run's: starts nothing, and ends at once as a success, after one line that shows what
// would have run (the password, which would go on standard input, is not shown).
class DryRunSshRunner final : public SshRunner
{
public:
    void run(const SshCall &call, QObject *receiver, Line line, Done done) override;
};
