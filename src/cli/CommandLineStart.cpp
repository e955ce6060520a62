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

namespace {
// The messages in the user's language where there is a translation of ours (Japanese); English
// needs no file at all. Every text the command line prints is its own: no part of Qt's.
void installTranslation(QTranslator &ours)
{
    if (ours.load(QLocale(), QStringLiteral("kiroda_cli"), QStringLiteral("_"),
                  QStringLiteral(":/translations")))
        QCoreApplication::installTranslator(&ours);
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
    QTranslator ours;
    installTranslation(ours);
    return Console::Finish(
        runParsed(Parse_Command_Line(Without_Gui_Options(QCoreApplication::arguments()))));
}
