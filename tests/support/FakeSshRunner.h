// ssh for tests: a far computer that answers as told, from the event loop as the real client
// does, and notes every call (its arguments and what it was given on standard input).
//
//   FakeSshRunner ssh;
//   ssh.answer(u"gw"_s, {u"sent\tPC\t00-..."_s}, SshOutcome{});       // gw sends
//   ssh.answer(u"far"_s, {u"Permission denied (publickey)."_s}, {SshOutcome::End::Exited, 255});
//   WakeServices services{.ssh = &ssh};
#pragma once

#include "wake/SshRunner.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QTimer>

class FakeSshRunner final : public SshRunner
{
public:
    struct Answer
    {
        QStringList lines; // printed on standard error (and noted there)
        SshOutcome outcome;
    };

    // The answer of the host named last on a call's command line before its remote command.
    void answer(const QString &host, const QStringList &lines, const SshOutcome &outcome)
    {
        m_answers.insert(host, {lines, outcome});
    }

    void run(const SshCall &call, QObject *receiver, Line line, Done done) override
    {
        m_calls.append(call);
        const qsizetype dashes = call.arguments.indexOf(QStringLiteral("--"));
        const QString host = dashes >= 0 ? call.arguments.value(dashes + 1) : QString();
        const Answer answer = m_answers.value(host, Answer{{}, {SshOutcome::End::Exited, 255}});
        QTimer::singleShot(0, receiver, [answer, line, done] {
            SshOutcome outcome = answer.outcome;
            for (const QString &l : answer.lines) {
                outcome.errorLines.append(l);
                line(l);
            }
            done(outcome);
        });
    }

    const QList<SshCall> &calls() const { return m_calls; }

private:
    QHash<QString, Answer> m_answers;
    QList<SshCall> m_calls;
};
