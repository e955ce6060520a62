// The options of the command line, parsed in this one place (QCommandLineParser over the tables
// of CommandTable.h): help, version, or one command with its arguments and options.
#pragma once

#include "Command.h"

#include <QString>
#include <QStringList>

struct ParsedCommandLine
{
    enum class Kind
    {
        Help,
        Version,
        Run,
        UsageError
    };
    Kind kind = Kind::UsageError;
    QString text; // the help or the version text; for a usage error the one line saying why
    Invocation invocation;
};

// arguments as QCoreApplication::arguments() gives them, the program's name first, without the
// options of Qt's windows (GuiOptions.h).
ParsedCommandLine Parse_Command_Line(const QStringList &arguments);
