#include "CommandLineStart.h"

#include "CommandLine.h"
#include "CommandTable.h"
#include "Console.h"
#include "ExitStatus.h"
#include "GuiOptions.h"
#include "RosterFile.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include <optional>

namespace {
// Whether the variables Qt takes the user's language from could name Japanese, the one language
// translated (cli/translations): "ja", "ja_JP.UTF-8", "jpn", a list in LANGUAGE. Where none can,
// the messages are English and Qt's locale is never asked: its look-up of the system locale
// and of a file to load was a tenth of a command's start (the code it runs is in pages of Qt
// nothing else touches).
bool mayBeJapanese()
{
    for (const char *name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QByteArray value = qgetenv(name).toLower();
        if (value.contains("ja") || value.contains("jp"))
            return true;
    }
    return false;
}

// The messages in the user's language where there is a translation of ours (Japanese); English
// needs no file at all. Every text the command line prints is its own: no part of Qt's.
void installTranslation(std::optional<QTranslator> &ours)
{
    if (!mayBeJapanese())
        return;
    ours.emplace();
    if (ours->load(QLocale(), QStringLiteral("kiroda_cli"), QStringLiteral("_"),
                   QStringLiteral(":/translations")))
        QCoreApplication::installTranslator(&*ours);
}

// What the parsed command line asks for, done; its exit status.
int runParsed(const ParsedCommandLine &parsed)
{
    switch (parsed.kind) {
    case ParsedCommandLine::Kind::Help:
    case ParsedCommandLine::Kind::Version:
        Console::Out_Text(parsed.text);
        return ExitStatus::Done;
    case ParsedCommandLine::Kind::UsageError:
        Console::Usage_Error(parsed.text);
        return ExitStatus::Usage;
    case ParsedCommandLine::Kind::Run:
        break;
    }
    const std::unique_ptr<Command> command = parsed.invocation.command->make();
    if (const QString wrong = command->check(parsed.invocation); !wrong.isEmpty()) {
        Console::Usage_Error(wrong);
        return ExitStatus::Usage;
    }
    const RosterFile file = Read_Roster_File();
    if (!file.readable()) {
        Console::Error(file.problem);
        return ExitStatus::StoreUnreadable;
    }
    return command->run(parsed.invocation, file.roster);
}
} // namespace

bool Is_Command_Line(int argc, const char *const *argv)
{
    // Works on the raw arguments, before any application object exists. The index moves by step
    // because an option may take up more than one argument; with no arguments at all the answer is
    // false.
    for (int i = 1; i < argc;) {
        int step = 1;
        if (!Is_Gui_Option(argc, argv, i, step))
            return true;
        i += step;
    }
    return false;
}

int Run_Command_Line(int argc, char **argv)
{
    Console::Guard_Standard_Streams();
    QCoreApplication app(argc, argv);
    std::optional<QTranslator> ours;
    installTranslation(ours);
    return Console::Finish(
        runParsed(Parse_Command_Line(Without_Gui_Options(QCoreApplication::arguments()))));
}
