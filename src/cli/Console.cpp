#include "Console.h"

#include "CliText.h"
#include "ExitStatus.h"
#include "TerminalText.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace {
int failedErrno = 0; // the first failed write's errno; 0 while every write went through
bool errorFailed = false;

void note(std::FILE *to)
{
    if (failedErrno == 0)
        failedErrno = errno != 0 ? errno : EIO;
    if (to == stderr)
        errorFailed = true;
}

void write(std::FILE *to, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    errno = 0;
    if (std::fwrite(bytes.constData(), 1, size_t(bytes.size()), to) != size_t(bytes.size()))
        note(to);
}

void flush(std::FILE *to)
{
    errno = 0;
    if (std::fflush(to) != 0 || std::ferror(to))
        note(to);
}
} // namespace

void Console::Guard_Standard_Streams()
{
    for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF)
            continue;
        // Opened read-only, /dev/null takes the lowest free number, which is this one: a write
        // to it fails (EBADF), as a write to the closed stream would have.
        const int guard = ::open("/dev/null", O_RDONLY);
        if (guard >= 0 && guard != fd)
            ::close(guard);
    }
}

void Console::Out_Fields(const QStringList &fields)
{
    QString line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += QLatin1Char('\t');
        line += Field_Text(fields[i]);
    }
    write(stdout, line + QLatin1Char('\n'));
}

void Console::Out_Text(const QString &text)
{
    write(stdout, text);
}

void Console::Error(const QString &message)
{
    // Results and messages may go to one terminal: what stands before a message is out first.
    flush(stdout);
    write(stderr, QStringLiteral("kiroda: ") + Shown_Text(message) + QLatin1Char('\n'));
}

void Console::Usage_Error(const QString &message)
{
    // Error() flushes stdout and puts the program's name first; the hint after it is a bare line.
    Error(message);
    write(stderr, CliText::tr("Try 'kiroda --help' for more information.") + QLatin1Char('\n'));
}

int Console::Finish(int status)
{
    flush(stdout);
    // Closed here, as coreutils' close_stdout does: a file system may report a failed write
    // only when the file is closed.
    errno = 0;
    if (std::fclose(stdout) != 0 && failedErrno == 0)
        failedErrno = errno != 0 ? errno : EIO;
    flush(stderr);
    if (failedErrno == 0)
        return status;
    if (!errorFailed) {
        const QString reason = QString::fromLocal8Bit(std::strerror(failedErrno));
        write(stderr, QStringLiteral("kiroda: ") + CliText::tr("write error: %1").arg(reason) +
                          QLatin1Char('\n'));
        flush(stderr);
    }
    return ExitStatus::WriteError;
}
