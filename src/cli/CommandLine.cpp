#include "CommandLine.h"

#include "CliText.h"
#include "CommandTable.h"
#include "HelpText.h"

using namespace Qt::Literals::StringLiterals;

namespace {
QString dashed(const QString &name)
{
    return QStringLiteral("--") + name;
}

// One option as the tables know it: help and version, a command, or an option of a command.
struct Known
{
    QString name;
    const CommandRow *command = nullptr;
    const OptionRow *option = nullptr;
};

std::optional<Known> longOption(QStringView name)
{
    for (const QString &help : {QStringLiteral("help"), QStringLiteral("version")}) {
        if (name == help)
            return Known{help};
    }
    for (const CommandRow &command : Command_Table()) {
        if (name == command.name)
            return Known{command.name, &command};
    }
    for (const OptionRow &option : Option_Table()) {
        if (name == option.name)
            return Known{option.name, nullptr, &option};
    }
    return std::nullopt;
}

std::optional<Known> shortOption(QChar letter)
{
    if (letter == u'h')
        return Known{QStringLiteral("help")};
    if (letter == u'v')
        return Known{QStringLiteral("version")};
    for (const CommandRow &command : Command_Table()) {
        if (command.shortName == letter)
            return Known{command.name, &command};
    }
    for (const OptionRow &option : Option_Table()) {
        if (option.shortName == letter)
            return Known{option.name, nullptr, &option};
    }
    return std::nullopt;
}

// The arguments read in GNU getopt_long's manner: long options by their whole name, with a
// value after "=" (or, where the value may not be left out, as the next argument); short ones
// alone or joined (-wn); options and arguments in any order; after "--" arguments only.
class Reader
{
public:
    explicit Reader(const QStringList &arguments) : m_arguments(arguments) {}

    // The first mistake, as one line; empty when there is none.
    QString read();

    bool help = false;
    bool version = false;
    QList<const CommandRow *> commands;
    QList<std::pair<const OptionRow *, std::optional<QString>>> options;
    QStringList positional;

private:
    QString take(const Known &known, const QString &spelled, std::optional<QString> value,
                 qsizetype &i);

    const QStringList &m_arguments;
};

QString Reader::take(const Known &known, const QString &spelled, std::optional<QString> value,
                     qsizetype &i)
{
    const bool takesValue = known.option && known.option->valueName;
    if (value && !takesValue)
        return CliText::tr("option '%1' doesn't allow an argument").arg(spelled);
    if (takesValue && !value && !known.option->valueOptional) {
        if (i + 1 >= m_arguments.size())
            return CliText::tr("option '%1' requires an argument").arg(spelled);
        value = m_arguments[++i];
    }
    if (known.command)
        commands.append(known.command);
    else if (known.option)
        options.append({known.option, value});
    else if (known.name == u"help"_s)
        help = true;
    else
        version = true;
    return QString();
}

QString Reader::read()
{
    QString mistake;
    for (qsizetype i = 1; i < m_arguments.size(); ++i) {
        const QString &argument = m_arguments[i];
        if (argument == u"--"_s) {
            positional += m_arguments.mid(i + 1);
            break;
        }
        if (argument.startsWith(u"--"_s)) {
            const qsizetype equals = argument.indexOf(u'=');
            const QString spelled = equals < 0 ? argument : argument.first(equals);
            const std::optional<Known> known = longOption(QStringView(spelled).sliced(2));
            if (!known)
                return CliText::tr("unrecognized option '%1'").arg(argument);
            const std::optional<QString> value =
                equals < 0 ? std::nullopt : std::optional(argument.sliced(equals + 1));
            mistake = take(*known, spelled, value, i);
        } else if (argument.startsWith(u'-') && argument.size() > 1) {
            for (qsizetype k = 1; k < argument.size() && mistake.isEmpty(); ++k) {
                const std::optional<Known> known = shortOption(argument[k]);
                if (!known)
                    return CliText::tr("invalid option -- '%1'").arg(argument[k]);
                mistake = take(*known, u'-' + argument[k], std::nullopt, i);
            }
        } else {
            positional.append(argument);
        }
        if (!mistake.isEmpty())
            return mistake;
    }
    return QString();
}
} // namespace

ParsedCommandLine Parse_Command_Line(const QStringList &arguments)
{
    ParsedCommandLine result;
    Reader reader(arguments);
    result.text = reader.read();
    if (!result.text.isEmpty())
        return result;
    if (reader.help) {
        result.kind = ParsedCommandLine::Kind::Help;
        result.text = Help_Text();
        return result;
    }
    if (reader.version) {
        result.kind = ParsedCommandLine::Kind::Version;
        result.text = Version_Text_Of_Command_Line();
        return result;
    }

    Invocation &invocation = result.invocation;
    for (const CommandRow *command : reader.commands) {
        if (invocation.command && invocation.command != command) {
            result.text = CliText::tr("%1 and %2 cannot be given together")
                              .arg(dashed(invocation.command->name), dashed(command->name));
            return result;
        }
        invocation.command = command;
    }
    for (const auto &[option, value] : reader.options) {
        if (!invocation.command || !option->commands.contains(invocation.command->name)) {
            result.text = CliText::tr("%1 goes only with %2")
                              .arg(dashed(option->name),
                                   dashed(option->commands.join(QStringLiteral(", --"))));
            return result;
        }
        invocation.options.insert(option->name, value.value_or(QString()));
        if (value)
            invocation.valued.insert(option->name);
        else
            invocation.valued.remove(option->name);
    }
    invocation.arguments = reader.positional;
    if (!invocation.command) {
        result.text = invocation.arguments.isEmpty()
                          ? CliText::tr("no command given")
                          : CliText::tr("unexpected argument \"%1\"").arg(invocation.arguments[0]);
        return result;
    }
    const CommandRow &command = *invocation.command;
    const auto count = invocation.arguments.size();
    if (command.maxArguments >= 0 && count > command.maxArguments) {
        result.text = CliText::tr("unexpected argument \"%1\" after %2")
                          .arg(invocation.arguments[command.maxArguments], dashed(command.name));
        return result;
    }
    if (count < command.minArguments) {
        result.text = CliText::tr("%1 needs an argument").arg(dashed(command.name));
        return result;
    }
    result.kind = ParsedCommandLine::Kind::Run;
    return result;
}
