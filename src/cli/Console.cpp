/*
 * Turns lines, fields and messages into UTF-8 bytes on the C streams. Results go to stdout and
 * messages to stderr, with one helper encoding for both.
 */
#include "Console.h"

#include "CliText.h"

#include <cstdio>

namespace {
void write(std::FILE *to, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    // Written by length, not as a C string, so a null character inside the text does not cut it
    // short.
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), to);
}
} // namespace

void Console::Out(const QString &line)
{
    write(stdout, line + QLatin1Char('\n'));
}

void Console::Out_Fields(QStringList fields)
{
    // The list was taken by value, so blanking its fields leaves the caller's texts alone.
    for (QString &field : fields) {
        for (QChar breaking : {QLatin1Char('\t'), QLatin1Char('\n'), QLatin1Char('\r')})
            field.replace(breaking, QLatin1Char(' '));
    }
    Out(fields.join(QLatin1Char('\t')));
}

void Console::OutText(const QString &text)
{
    write(stdout, text);
}

void Console::Error(const QString &message)
{
    // Results and messages may go to one terminal: what stands before a message is out first.
    std::fflush(stdout);
    write(stderr, QStringLiteral("kiroda: ") + message + QLatin1Char('\n'));
}

void Console::Usage_Error(const QString &message)
{
    // Error() flushes stdout and puts the program's name first; the hint after it is a bare line.
    Error(message);
    write(stderr, CliText::tr("Try 'kiroda --help' for more information.") + QLatin1Char('\n'));
}
