/*
 * Runs ssh as a child process without blocking, passes its output on line by line and reports the
 * outcome once. The callbacks of one process share a Run, which holds the unfinished lines, the
 * error lines so far and how the run ended. A normal end, a failed start and the time limit all
 * lead to Run::finish. The dry run calls line and done before it returns, the real one as events
 * arrive, so a caller must be ready for both.
 */
#include "wake/SshRunner.h"

#include <QProcess>
#include <QTimer>

#include <memory>

namespace {
// A line of the far side as it may be shown on a terminal: its control characters (an escape
// sequence sent from over there) become '?'; tabs stay.
QString shownLine(QByteArray bytes)
{
    // Left in place, the CR of a CR LF would turn into '?' and spoil Outcome_Error's whole-line
    // match.
    if (bytes.endsWith('\r'))
        bytes.chop(1);
    QString line = QString::fromUtf8(bytes);
    for (QChar &c : line) {
        if ((c.unicode() < 0x20 && c != u'\t') || c.unicode() == 0x7F ||
            (c.unicode() >= 0x80 && c.unicode() < 0xA0))
            c = u'?';
    }
    return line;
}

// The lines of one of the process's channels as they complete.
struct LineBuffer
{
    QByteArray pending;
    QList<QString> take(const QByteArray &more, bool atEnd)
    {
        // Bytes stay undecoded until their newline has come, so a UTF-8 character split between
        // two reads is not broken. "ab\ncd" yields ab and keeps cd for the next call.
        pending += more;
        QList<QString> lines;
        qsizetype newline = 0;
        while ((newline = pending.indexOf('\n')) >= 0) {
            lines.append(shownLine(pending.left(newline)));
            pending.remove(0, newline + 1);
        }
        if (atEnd && !pending.isEmpty()) {
            lines.append(shownLine(pending));
            pending.clear();
        }
        return lines;
    }
};

struct Run
{
    QProcess *process = nullptr;
    LineBuffer out;
    LineBuffer err;
    SshOutcome outcome;
    SshRunner::Line line;
    SshRunner::Done done;
    bool finished = false;

    void relay(QProcess::ProcessChannel channel, bool atEnd)
    {
        // readAll reads the current channel only, so it is chosen anew before each read.
        process->setReadChannel(channel);
        const bool isError = channel == QProcess::StandardError;
        const QList<QString> lines = (isError ? err : out).take(process->readAll(), atEnd);
        for (const QString &l : lines) {
            if (isError)
                outcome.errorLines.append(l);
            line(l);
        }
    }
    void finish()
    {
        if (finished)
            return;
        finished = true;
        // The unread rest, with a last line that has no newline, goes out before done, so
        // outcome.errorLines is complete by then.
        relay(QProcess::StandardOutput, true);
        relay(QProcess::StandardError, true);
        done(outcome);
        process->deleteLater();
    }
};
} // namespace

OpenSshRunner::OpenSshRunner(QStringList options, QString program, int limitMs)
    : m_options(std::move(options)), m_program(std::move(program)), m_limitMs(limitMs)
{}

void OpenSshRunner::run(const SshCall &call, QObject *receiver, Line line, Done done)
{
    // The process is the receiver's child: it goes with it, and is ended then.
    auto *process = new QProcess(receiver);
    // Each lambda holds a share of the Run, which therefore lives as long as the process's
    // connections.
    auto run = std::make_shared<Run>();
    run->process = process;
    run->line = std::move(line);
    run->done = std::move(done);
    QObject::connect(process, &QProcess::readyReadStandardOutput, process,
                     [run] { run->relay(QProcess::StandardOutput, false); });
    QObject::connect(process, &QProcess::readyReadStandardError, process,
                     [run] { run->relay(QProcess::StandardError, false); });
    QObject::connect(
        process, &QProcess::finished, process, [run](int exitCode, QProcess::ExitStatus status) {
            // A run killed at the limit also ends as a crash; its TimedOut, set before the kill,
            // must stay.
            if (run->outcome.end == SshOutcome::End::Exited)
                run->outcome.end = status == QProcess::CrashExit ? SshOutcome::End::Crashed
                                                                 : SshOutcome::End::Exited;
            run->outcome.exitCode = exitCode;
            run->finish();
        });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [run](QProcess::ProcessError error) {
                         // Only a failed start is not followed by finished; after a crash that
                         // signal still comes and ends the run.
                         if (error != QProcess::FailedToStart)
                             return;
                         run->outcome.end = SshOutcome::End::NotStarted;
                         run->finish();
                     });
    auto *limit = new QTimer(process);
    limit->setSingleShot(true);
    QObject::connect(limit, &QTimer::timeout, process, [run] {
        run->outcome.end = SshOutcome::End::TimedOut;
        run->process->kill(); // ours; finished follows
    });
    limit->start(m_limitMs);
    process->start(m_program, m_options + call.arguments);
    if (!call.input.isEmpty())
        process->write(call.input);
    // Closed even without input, so that a far command reading its standard input meets the end
    // instead of waiting; bytes already written still go out first.
    process->closeWriteChannel();
}

void DryRunSshRunner::run(const SshCall &call, QObject *, Line line, Done done)
{
    // The input is left out, so a password does not show up in the printed line.
    line(QStringLiteral("ssh ") + call.arguments.join(u' '));
    done(SshOutcome{});
}
