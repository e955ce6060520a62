#include "RosterFile.h"

#include "CliText.h"
#include "settings/LoadedSettings.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsTable.h"

namespace {
// Only the keys the roster is made of, each as the start-up reads it, but with Get alone: the
// one default that matters here, a group's name, stays in memory.
LoadedSettings rosterKeys(const SettingsStore &store)
{
    LoadedSettings s;
    const auto get = [&store](SettingField field, int first, int second = -1) {
        return store.Get(Section_Of(field), Key::Of(field, first, second));
    };
    for (int g = 0; g < GroupCount; ++g) {
        s.OptGroupName[g] = get(&LoadedSettings::OptGroupName, g);
        if (s.OptGroupName[g].isEmpty())
            s.OptGroupName[g] = Default_Group_Name(g);
    }
    for (int i = 0; i < SlotCount; ++i) {
        s.OptCompOn[i] = get(&LoadedSettings::OptCompOn, i);
        s.OptCompName[i] = get(&LoadedSettings::OptCompName, i);
        for (int j = 0; j < OctetCount; ++j)
            s.OptMAC_Add[j][i] = get(&LoadedSettings::OptMAC_Add, j, i);
        // Its reach (section Destination).
        for (SlotTexts LoadedSettings::*reach :
             {&LoadedSettings::OptDestAddr, &LoadedSettings::OptDestPort,
              &LoadedSettings::OptDestRepeat, &LoadedSettings::OptDestPass,
              &LoadedSettings::OptDestVia})
            (s.*reach)[i] = get(reach, i);
    }
    return s;
}
} // namespace

RosterFile Read_Roster_File(const QString &path)
{
    const SettingsStore store(path.isEmpty() ? SettingsStore::defaultFilePath() : path,
                              StoreUse::ReadOnly);
    RosterFile file;
    switch (store.fileCondition()) {
    case FileCondition::Readable:
        file.roster.Load(rosterKeys(store));
        break;
    case FileCondition::Unreadable:
        file.problem = CliText::tr("cannot read the settings file \"%1\"").arg(store.filePath());
        break;
    case FileCondition::KeptAside:
    case FileCondition::NotKeptAside:
        // Half a roster is no roster to wake by; the window reads the file and keeps it aside.
        file.problem = CliText::tr("cannot read the settings file \"%1\": it is not UTF-8 or not "
                                   "an INI file (start the window once to keep a copy of it "
                                   "aside and go on with what could be read)")
                           .arg(store.filePath());
        break;
    }
    return file;
}
