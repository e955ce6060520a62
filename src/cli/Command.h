// One command of the command line (--list, --wake...): what it was given and how it runs.
#pragma once

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

class HostRoster;
struct CommandRow;

// A command line as parsed: the command, its arguments and the options given with it.
struct Invocation
{
    const CommandRow *command = nullptr;
    QStringList arguments;
    QMap<QString, QString> options; // long name -> value (empty for a flag)
    QSet<QString> valued;           // the options given with a value ("--wait=", "--wait=5")

    bool has(const QString &option) const { return options.contains(option); }
    bool hasValue(const QString &option) const { return valued.contains(option); }
};

class Command
{
public:
    virtual ~Command() = default;
    // What is wrong with the arguments beyond their count, as one line; empty when nothing is.
    virtual QString check(const Invocation &) const { return QString(); }
    // Does the work on the roster of the settings file (read once, without writing, before any
    // command runs) and returns the exit status (ExitStatus.h).
    virtual int run(const Invocation &invocation, const HostRoster &roster) = 0;
};
