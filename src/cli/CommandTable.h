// Every command and every option of the command line, in one table each: parsing, the help text
// and the checks of which option goes with which command all read them. A new command is one
// row and a class of its own; a new option of a command is one row.
#pragma once

#include "Command.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

struct CommandRow
{
    QString name;            // its option: --name
    QString shortName;       // -x; empty when it has none
    const char *description; // for the help, translated
    int minArguments = 0;
    int maxArguments = 0; // -1: any number
    std::unique_ptr<Command> (*make)() = nullptr;
    const char *argumentsName = nullptr; // its arguments in the usage lines, translated
};

struct OptionRow
{
    QString name;
    QString shortName;
    const char *description;
    const char *valueName = nullptr; // the option takes a value; nullptr for a flag
    QStringList commands;            // the commands it goes with
    // The value may be left out (--wait, or --wait=60): it is given only after "=". A value
    // that may not is given after "=" or as the next argument.
    bool valueOptional = false;
};

const std::vector<CommandRow> &Command_Table();
const std::vector<OptionRow> &Option_Table();
