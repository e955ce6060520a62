// The start-up reading of the store into LoadedSettings, walking the settings table with the
// defaults written back for missing keys. It runs in two steps because the splash window stands
// between them.
#pragma once

#include <QDate>
#include <QSize>

class SettingsStore;
struct LoadedSettings;

// OptLogo, the one key read before the splash window.
void Read_Logo_Setting(SettingsStore &store, LoadedSettings &settings);

// Every other key, in the order of the table. screenTwips is the screen size in twips (for the
// centred default position); today gives the default power-on dates.
void Read_Remaining_Settings(SettingsStore &store, LoadedSettings &settings, QSize screenTwips,
                             QDate today);
