// The roster as the settings file holds it, read without writing anything: not the defaults a
// first start of the window writes, not the copy it makes of a file it cannot parse.
#pragma once

#include "roster/HostRoster.h"

#include <QString>

#include <optional>

struct RosterFile
{
    HostRoster roster;
    QString problem; // why the file cannot be read; empty when it was read (or is missing)

    bool readable() const { return problem.isEmpty(); }
};

// The file at path (SettingsStore::defaultFilePath() when empty). A missing file gives an empty
// roster with the default group names, as a first start shows it.
RosterFile Read_Roster_File(const QString &path = QString());
