/*
 * Turns the argument list into a ParsedCommandLine, reading the command and option tables twice:
 * first to register every row with QCommandLineParser, then to see which rows were given. Commands
 * are themselves options to the parser, so the rules it does not know (one command at a time,
 * options tied to a command, argument counts) are checked here afterwards. Nothing is printed or
 * run: the caller acts on the kind and text of the result.
 */
#include "CommandLine.h"

#include "CliText.h"
#include "CommandTable.h"
#include "system/ProgramIdentity.h"

#include <QCommandLineParser>

namespace {
// The empty short name must be left out of the list, as QCommandLineOption does not accept an
// empty name.
QStringList namesOf(const QString &name, const QString &shortName)
{
    return shortName.isEmpty() ? QStringList{name} : QStringList{shortName, name};
}

QString dashed(const QString &name)
{
    return QStringLiteral("--") + name;
}

// QCommandLineParser knows no value that may be left out: an option whose value is optional,
// given alone, is passed on with an empty one ("--wait" as "--wait="), so that a target after
// it is never taken for its value. After "--" every argument is a target.
QStringList withOptionalValues(QStringList arguments)
{
    // Starts at 1 to skip the program's name. Only the bare long name matches: "--wake --wait 5"
    // becomes "--wake --wait= 5", where 5 is a target, while "--wait=5" is left as typed.
    for (qsizetype i = 1; i < arguments.size() && arguments[i] != QStringLiteral("--"); ++i) {
        for (const OptionRow &option : Option_Table()) {
            if (option.valueOptional && arguments[i] == dashed(option.name))
                arguments[i] += QLatin1Char('=');
        }
    }
    return arguments;
}

// The texts after the options in the help: the targets and the exit statuses.
QString helpTail()
{
    // The whole block is one translation key, so any change to it, even of a space, needs the same
    // change in the translation file.
    return CliText::tr(
        "\nTargets of --wake and --status:\n"
        "  1, 2, 3             a group: its computers (the ticked ones with --ticked)\n"
        "  NAME                a group's or a computer's name (every computer of that name)\n"
        "  #17                 slot 17 of 30 (group 2, row 7)\n"
        "  00:1a:2b:3c:4d:5e   a MAC address (also 00-1A-2B-3C-4D-5E, 001a2b3c4d5e)\n"
        "Each computer's packet goes to 255.255.255.255, port 9001, out of every local network,\n"
        "as the window sends it; a line \"sent<TAB>name<TAB>MAC<TAB>networks\" tells each,\n"
        "and with --wait a line \"woke<TAB>name<TAB>MAC<TAB>seconds\" its first answer.\n"
        "--status prints \"verdict<TAB>slot<TAB>name<TAB>MAC<TAB>address<TAB>evidence\",\n"
        "the verdict up, responding (only its network card answers), down, other-device\n"
        "(another computer has its address), unknown (no address known) or checking (the\n"
        "kernel still checking the address when the round ended: in 10 s, or --timeout).\n"
        "\nExit status:\n"
        "  0  every target was sent its packet\n"
        "  1  a send failed (the targets after it were still tried)\n"
        "  2  a bad option or argument, an unknown or ambiguous target, or an invalid MAC\n"
        "     address in a target's slot\n"
        "  3  the settings file cannot be read\n"
        "  4  with --wait: a computer did not answer in time (1 and 2 come first)\n"
        "\nWithout options kiroda opens its window. The roster is read from\n"
        "$XDG_CONFIG_HOME/KIRODA/KIRODA.ini and never written by these commands.\n");
}
} // namespace

// The result starts out as a UsageError, so each early return that sets only the text reports an
// error. The order of the checks decides which one the user sees when several things are wrong.
ParsedCommandLine Parse_Command_Line(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        CliText::tr("Kiroda wakes the computers of its roster with Wake-on-LAN magic packets."));
    // Help and version are plain options here, so that the caller prints their text and chooses
    // the exit status.
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  CliText::tr("Prints this help."));
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")},
                                     CliText::tr("Prints the version."));
    parser.addOption(help);
    parser.addOption(version);
    for (const CommandRow &command : Command_Table()) {
        parser.addOption(QCommandLineOption(namesOf(command.name, command.shortName),
                                            CliText::tr(command.description)));
    }
    for (const OptionRow &option : Option_Table()) {
        QCommandLineOption parsed(namesOf(option.name, option.shortName),
                                  CliText::tr(option.description));
        // A value name is what makes the parser expect a value; without one the option stays a
        // flag.
        if (option.valueName)
            parsed.setValueName(CliText::tr(option.valueName));
        parser.addOption(parsed);
    }
    // This serves the help text only; the parser does not enforce it, and the counts are checked
    // against the command's row further down.
    parser.addPositionalArgument(
        CliText::tr("GROUP | TARGET"),
        CliText::tr("The group to list, or the targets to wake or to check."),
        CliText::tr("[GROUP | TARGET...]"));

    ParsedCommandLine result;
    // parse() reports failure to its caller, where process() would print and exit by itself. As it
    // comes first, an unknown option is an error even beside --help.
    if (!parser.parse(withOptionalValues(arguments))) {
        result.text = parser.errorText();
        return result;
    }
    // Help wins over version, and both over the checks below: "--help --wake --list" prints the
    // help and is no error.
    if (parser.isSet(help)) {
        result.kind = ParsedCommandLine::Kind::Help;
        result.text = parser.helpText() + helpTail();
        return result;
    }
    if (parser.isSet(version)) {
        result.kind = ParsedCommandLine::Kind::Version;
        result.text = QStringLiteral("kiroda %1\n").arg(QStringLiteral(KIRODA_VERSION_TEXT));
        return result;
    }

    Invocation &invocation = result.invocation;
    // Goes in table order, not in the order typed: "--list --wake" is refused with "--wake and
    // --list cannot be given together".
    for (const CommandRow &command : Command_Table()) {
        if (!parser.isSet(command.name))
            continue;
        if (invocation.command) {
            result.text = CliText::tr("%1 and %2 cannot be given together")
                              .arg(dashed(invocation.command->name), dashed(command.name));
            return result;
        }
        // Points into the static table, so it stays valid after the result is returned.
        invocation.command = &command;
    }
    // Must follow the search for the command, since each option is checked against it.
    for (const OptionRow &option : Option_Table()) {
        if (!parser.isSet(option.name))
            continue;
        // An option without any command fails here too: "--ticked" alone gives "--ticked goes only
        // with --wake", not "no command given".
        if (!invocation.command || !option.commands.contains(invocation.command->name)) {
            // dashed() adds the dashes of the first name and the separator those of the rest, so a
            // row with wake and list would read "--wake, --list".
            result.text =
                CliText::tr("%1 goes only with %2")
                    .arg(dashed(option.name), dashed(option.commands.join(QStringLiteral(", --"))));
            return result;
        }
        // An option given twice is one entry, with the last value: "--port=7 --port=9" keeps 9.
        invocation.options.insert(option.name,
                                  option.valueName ? parser.value(option.name) : QString());
    }
    invocation.arguments = parser.positionalArguments();
    if (!invocation.command) {
        result.text = invocation.arguments.isEmpty()
                          ? CliText::tr("no command given")
                          : CliText::tr("unexpected argument \"%1\"").arg(invocation.arguments[0]);
        return result;
    }
    const CommandRow &command = *invocation.command;
    const auto count = invocation.arguments.size();
    // A negative maximum means no limit. Otherwise the index of the first surplus argument equals
    // the maximum: "--list A B" has a maximum of 1, so arguments[1], B, is named.
    if (command.maxArguments >= 0 && count > command.maxArguments) {
        result.text = CliText::tr("unexpected argument \"%1\" after %2")
                          .arg(invocation.arguments[command.maxArguments], dashed(command.name));
        return result;
    }
    if (count < command.minArguments) {
        result.text = CliText::tr("%1 needs an argument").arg(dashed(command.name));
        return result;
    }
    // The only place that sets Run, so a result of that kind has a command that is not null, which
    // the caller relies on.
    result.kind = ParsedCommandLine::Kind::Run;
    return result;
}
