#include "support/AsNobody.h"

#include <QByteArray>
#include <QList>

#include <algorithm>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
constexpr uid_t Nobody = 65534;
// Only a child that hangs takes this long between two of its messages; a slow machine's work
// (rounds that run to their limits one after another) stays well within it.
constexpr int ChildTimeoutMs = 120000;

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
        if (::setgroups(0, nullptr) != 0 || ::setresgid(Nobody, Nobody, Nobody) != 0 ||
            ::setresuid(Nobody, Nobody, Nobody) != 0)
            return QStringLiteral("cannot become the user nobody (65534): %1")
                .arg(QString::fromLocal8Bit(std::strerror(errno)));
    }
    if (::getuid() == 0 || ::geteuid() == 0)
        return QStringLiteral("still root after giving it up");
    const QByteArray capabilities = effectiveCapabilities();
    if (capabilities.count('0') != capabilities.size() || capabilities.isEmpty())
        return QStringLiteral("the child still has capabilities %1")
            .arg(QString::fromLatin1(capabilities));
    return {};
}

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer's allocator takes none of its locks around fork(), as the C library does for
// its own malloc: a thread of the test that is in the allocator while the test forks leaves that
// lock held in the child for good, and the child's first new thread that needs it (the first
// name lookup's) waits for it forever. At the start of a test function, where the work is
// usually begun, QtTest's watchdog thread is at work for a moment. So the fork waits until
// every other thread of the test sleeps in the kernel, none in a lock of the sanitizer's.

// Where the sanitizer's locks are: the allocator's record of its regions, after the space it
// hands out (0x600000000000 to 0x640000000000, where the test's own locks live), and the
// library's own data.
QList<std::pair<quintptr, quintptr>> sanitizerRanges()
{
    QList<std::pair<quintptr, quintptr>> ranges{{0x640000000000, 0x650000000000}};
    std::FILE *maps = std::fopen("/proc/self/maps", "re");
    if (!maps)
        return ranges;
    char line[512];
    while (std::fgets(line, sizeof line, maps)) {
        unsigned long long from = 0;
        unsigned long long to = 0;
        if (std::strstr(line, "libasan") && std::sscanf(line, "%llx-%llx", &from, &to) == 2)
            ranges.append({quintptr(from), quintptr(to)});
    }
    std::fclose(maps);
    return ranges;
}

QByteArray fileText(const QByteArray &path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    char buffer[512];
    const ssize_t size = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    return QByteArray(buffer, size > 0 ? int(size) : 0);
}

// Whether the thread sleeps in a system call (not running, not runnable), and not in a futex
// of the sanitizer's.
bool asleep(const QByteArray &task, const QList<std::pair<quintptr, quintptr>> &sanitizer)
{
    const QByteArray stat = fileText(task + "/stat");
    const qsizetype close = stat.lastIndexOf(')');
    if (close < 0 || stat.size() < close + 3)
        return true; // gone
    if (stat.at(close + 2) != 'S')
        return false;
    // "202 0x60b000000830 0x80 ..." for a futex wait: the lock's address follows the number.
    const QList<QByteArray> call = fileText(task + "/syscall").trimmed().split(' ');
    if (call.value(0) == "running")
        return false;
    if (call.value(0).toLong() != SYS_futex || call.size() < 2)
        return true;
    const quintptr address = call.at(1).toULongLong(nullptr, 16);
    return std::none_of(sanitizer.begin(), sanitizer.end(), [address](const auto &range) {
        return address >= range.first && address < range.second;
    });
}

bool othersAsleep(const QList<std::pair<quintptr, quintptr>> &sanitizer)
{
    const QByteArray self = QByteArray::number(qlonglong(::gettid()));
    DIR *tasks = ::opendir("/proc/self/task");
    if (!tasks)
        return true;
    bool all = true;
    while (const dirent *entry = ::readdir(tasks)) {
        const QByteArray name(entry->d_name);
        if (name.startsWith('.') || name == self)
            continue;
        if (!asleep("/proc/self/task/" + name, sanitizer)) {
            all = false;
            break;
        }
    }
    ::closedir(tasks);
    return all;
}

void waitUntilOthersAsleep()
{
    const QList<std::pair<quintptr, quintptr>> sanitizer = sanitizerRanges();
    // A thread that stays busy (a test's own worker) would keep the fork from ever happening: it
    // forks anyway after a while, as before.
    for (int round = 0; round < 5000; ++round) {
        if (othersAsleep(sanitizer) && othersAsleep(sanitizer))
            return;
        ::usleep(1000);
    }
}
#endif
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
#if defined(__SANITIZE_ADDRESS__)
    waitUntilOthersAsleep();
#endif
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
            readAll(toChild[0], &go, 1, -1);
        };
        const QStringList result = work(ask);
        tell(toParent[1], Result, result.join(QLatin1Char('\n')).toUtf8());
        ::_exit(0); // nothing of the test's own teardown in the child
    }

    ::close(toParent[1]);
    ::close(toChild[0]);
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
            if (onAsk)
                onAsk();
            writeAll(toChild[1], "G", 1);
            continue;
        }
        if (header[0] == Skip)
            outcome.skipped = QString::fromUtf8(text);
        else if (!text.isEmpty())
            outcome.result = QString::fromUtf8(text).split(QLatin1Char('\n'));
        finished = true;
        break;
    }
    ::close(toParent[0]);
    ::close(toChild[1]);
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
