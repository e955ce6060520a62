/*
 * Reads the reach options of a command, checks them and lays them over a computer's stored texts.
 * The table in reachOptions ties each option name to its member in ReachOverride and ReachTexts
 * and to its ReachField, and the functions loop over it. For --password-stdin, Reach_Override_Of
 * only sets a flag; Read_Password_From_Stdin has to run before appliedTo is used for a computer,
 * or the stored password stays in place.
 */
#include "ReachOptions.h"

#include "CliText.h"
#include "ReachProblemText.h"
#include "wake/WakeReachText.h"

#include <array>
#include <cerrno>

#include <unistd.h>

namespace {
const QString PasswordStdin = QStringLiteral("password-stdin");

// Each option with the setting it takes the place of.
struct ReachOption
{
    QString name;
    // No value means the option was not given; an empty text means it was given empty, which is a
    // setting of its own.
    std::optional<QString> ReachOverride::*value;
    QString ReachTexts::*text;
    ReachField field;
};

const std::array<ReachOption, 5> &reachOptions()
{
    static const std::array<ReachOption, 5> options{{
        {QStringLiteral("to"), &ReachOverride::address, &ReachTexts::address, ReachField::Address},
        {QStringLiteral("port"), &ReachOverride::port, &ReachTexts::port, ReachField::Port},
        {QStringLiteral("repeat"), &ReachOverride::repeat, &ReachTexts::repeat, ReachField::Repeat},
        {QStringLiteral("password"), &ReachOverride::password, &ReachTexts::password,
         ReachField::Password},
        {QStringLiteral("via"), &ReachOverride::via, &ReachTexts::via, ReachField::Via},
    }};
    return options;
}

// The longest first line taken: six octets with their separators, and room for blanks.
constexpr int MaxPasswordLine = 256;
} // namespace

ReachTexts ReachOverride::appliedTo(ReachTexts stored) const
{
    for (const ReachOption &option : reachOptions()) {
        // Tests whether there is a value, not whether the text is empty, so --to= replaces a
        // stored address with the empty text.
        if (const std::optional<QString> &given = this->*option.value)
            stored.*option.text = *given;
    }
    return stored;
}

ReachOverride Reach_Override_Of(const Invocation &invocation)
{
    ReachOverride reach;
    for (const ReachOption &option : reachOptions()) {
        // has is asked first, because value alone would give an empty text for an option that was
        // not given.
        if (invocation.has(option.name))
            reach.*option.value = invocation.options.value(option.name);
    }
    reach.passwordFromStdin = invocation.has(PasswordStdin);
    return reach;
}

QString Check_Reach_Options(const Invocation &invocation)
{
    if (invocation.has(QStringLiteral("password")) && invocation.has(PasswordStdin))
        return CliText::tr("--password and --password-stdin cannot be given together");
    // Applied to empty texts, so only the options are judged here and a bad stored setting cannot
    // cause a usage error.
    const ReachReading reading = Read_Reach(Reach_Override_Of(invocation).appliedTo({}));
    if (reading.ok())
        return QString();
    const ReachError &error = reading.errors.first();
    for (const ReachOption &option : reachOptions()) {
        if (option.field != error.field)
            continue;
        // A password is never repeated, not even a wrong one.
        if (error.field == ReachField::Password)
            return CliText::tr("invalid argument for '--%1': %2")
                .arg(option.name, Reach_Problem_Text(error.problem));
        // All three texts go into one arg call, so a "%2" typed in the value is not taken for a
        // place marker, as it would be in chained calls.
        return CliText::tr("invalid argument '%1' for '--%2': %3")
            .arg(invocation.options.value(option.name), option.name,
                 Reach_Problem_Text(error.problem));
    }
    return QString();
}

QString Read_Password_From_Stdin(ReachOverride &reach)
{
    // Byte by byte up to the line's end: what follows it stays for whoever reads on.
    QByteArray line;
    bool tooLong = false;
    for (;;) {
        char c = 0;
        const ssize_t got = ::read(STDIN_FILENO, &c, 1);
        if (got < 0 && errno == EINTR)
            continue;
        // The end of input and a read error end the line as a line break does; what was read so
        // far is then judged below.
        if (got <= 0 || c == '\n')
            break;
        // Tested before the byte is added: a line of 256 bytes is taken, and a 257th byte that is
        // no line break stops the reading.
        if (line.size() == MaxPasswordLine) {
            tooLong = true;
            break;
        }
        line += c;
    }
    // Input whose lines end in "\r\n" leaves the "\r" behind.
    if (line.endsWith('\r'))
        line.chop(1);
    const QString text = QString::fromUtf8(line);
    // Unlike an empty --password=, which means the default, a blank line here is an error.
    if (text.trimmed().isEmpty())
        return CliText::tr("--password-stdin: the first line of standard input holds no "
                           "password");
    std::optional<SecureOnPassword> password;
    // Only whether the text parses matters; the parsed value is dropped, and the text itself is
    // kept as the override.
    if (tooLong || Parse_Password(text, password))
        return CliText::tr("--password-stdin: the first line of standard input is no password: "
                           "%1")
            .arg(Reach_Problem_Text(ReachProblem::PasswordInvalid));
    reach.password = text;
    // The password is now in its member, so nothing is left to be read.
    reach.passwordFromStdin = false;
    return QString();
}
