/*
 * Forks a child that gives up root, runs the work there and sends the result back through a pipe.
 * The parent loops over the child's messages: an Ask runs onAsk and is answered with one byte,
 * while a Skip or Result ends the loop. A second pipe carries those answers. The parent waits for
 * the child's end in every case, so no process is left behind.
 */
#include "support/AsNobody.h"

#include <QByteArray>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
constexpr uid_t Nobody = 65534;
constexpr int ChildTimeoutMs = 30000;

// Messages from the child: one kind byte, the length (4 bytes), the UTF-8 text.
enum Kind : char
{
    Ask = 'A',
    Skip = 'S',
    Result = 'R'
};

bool writeAll(int fd, const char *data, size_t size)
{
    // A pipe may take only part of the data, so the rest is sent in further rounds.
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool readAll(int fd, char *data, size_t size, int timeoutMs)
{
    // The timeout holds for each wait, not for the whole read; -1 waits without limit. End of file
    // before all bytes have come counts as failure.
    while (size > 0) {
        pollfd ready{fd, POLLIN, 0};
        if (::poll(&ready, 1, timeoutMs) <= 0)
            return false;
        const ssize_t n = ::read(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

void tell(int fd, Kind kind, const QByteArray &text)
{
    const quint32 size = static_cast<quint32>(text.size());
    char header[5] = {kind};
    // The length is copied in the machine's own byte order, which suits two processes of one
    // program. A Result of "ok" is 'R', the number 2 in four bytes, then two bytes of text.
    std::memcpy(header + 1, &size, sizeof size);
    writeAll(fd, header, sizeof header);
    writeAll(fd, text.constData(), text.size());
}

// The effective capabilities of this process, from /proc/self/status ("CapEff:\t0000...").
QByteArray effectiveCapabilities()
{
    std::FILE *status = std::fopen("/proc/self/status", "re");
    if (!status)
        return "unknown";
    QByteArray found = "unknown";
    char line[256];
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, "CapEff:", 7) == 0)
            found = QByteArray(line + 7).trimmed();
    }
    std::fclose(status);
    return found;
}

// In the child: root becomes nobody. Empty on success, else why not.
QString becomeNobody()
{
    if (::geteuid() == 0) {
        // Groups and gid go before the uid, because once the uid is no longer root the process may
        // not change them.
        if (::setgroups(0, nullptr) != 0 || ::setresgid(Nobody, Nobody, Nobody) != 0 ||
            ::setresuid(Nobody, Nobody, Nobody) != 0)
            return QStringLiteral("cannot become the user nobody (65534): %1")
                .arg(QString::fromLocal8Bit(std::strerror(errno)));
    }
    if (::getuid() == 0 || ::geteuid() == 0)
        return QStringLiteral("still root after giving it up");
    const QByteArray capabilities = effectiveCapabilities();
    // Every digit must be '0'. The text "unknown" fails this too, so a status that cannot be read
    // leads to a skip.
    if (capabilities.count('0') != capabilities.size() || capabilities.isEmpty())
        return QStringLiteral("the child still has capabilities %1")
            .arg(QString::fromLatin1(capabilities));
    return {};
}
} // namespace

namespace AsNobody {

Outcome run(const std::function<QStringList(const AskParent &)> &work,
            const std::function<void()> &onAsk)
{
    Outcome outcome;
    int toParent[2] = {-1, -1};
    int toChild[2] = {-1, -1};
    if (::pipe2(toParent, O_CLOEXEC) != 0 || ::pipe2(toChild, O_CLOEXEC) != 0) {
        outcome.failure = QStringLiteral("pipe2 failed");
        return outcome;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        outcome.failure = QStringLiteral("fork failed");
        return outcome;
    }
    if (child == 0) {
        ::close(toParent[0]);
        ::close(toChild[1]);
        const QString why = becomeNobody();
        if (!why.isEmpty()) {
            tell(toParent[1], Skip, why.toUtf8());
            ::_exit(0);
        }
        const AskParent ask = [&] {
            tell(toParent[1], Ask, {});
            char go = 0;
            // Blocks until the parent has answered or closed its end.
            readAll(toChild[0], &go, 1, -1);
        };
        // Works on the child's copy of memory: whatever it changes stays there, and only the
        // returned texts reach the parent.
        const QStringList result = work(ask);
        tell(toParent[1], Result, result.join(QLatin1Char('\n')).toUtf8());
        ::_exit(0); // nothing of the test's own teardown in the child
    }

    ::close(toParent[1]);
    ::close(toChild[0]);
    // The parent has closed its own copy of the child's writing end, so a child that dies shows up
    // as end of file at once, not after the timeout.
    bool finished = false;
    for (;;) {
        char header[5];
        if (!readAll(toParent[0], header, sizeof header, ChildTimeoutMs))
            break;
        quint32 size = 0;
        std::memcpy(&size, header + 1, sizeof size);
        QByteArray text(static_cast<qsizetype>(size), '\0');
        if (size > 0 && !readAll(toParent[0], text.data(), size, ChildTimeoutMs))
            break;
        if (header[0] == Ask) {
            // Runs before the answer is written, so the child goes on only when its effect is in
            // place.
            if (onAsk)
                onAsk();
            writeAll(toChild[1], "G", 1);
            continue;
        }
        // The texts travel joined by newlines, so one with a newline inside would come back as
        // two. An empty message leaves the result empty.
        if (header[0] == Skip)
            outcome.skipped = QString::fromUtf8(text);
        else if (!text.isEmpty())
            outcome.result = QString::fromUtf8(text).split(QLatin1Char('\n'));
        finished = true;
        break;
    }
    ::close(toParent[0]);
    ::close(toChild[1]);
    // Must come before waitpid, which would otherwise wait for a hung child for ever.
    if (!finished)
        ::kill(child, SIGKILL); // ours, by its id: it hung or ended without a word
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!finished)
        outcome.failure =
            QStringLiteral("the unprivileged child did not finish (status %1)").arg(status);
    else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        outcome.failure = QStringLiteral("the unprivileged child ended with status %1").arg(status);
    return outcome;
}

} // namespace AsNobody
