// The sample roster, options and network adapters the screenshots show.
#pragma once

#include "netinfo/AdapterSource.h"
#include "support/FakePresence.h"

#include <QStringList>

class SettingsStore;

// The computer names of the sample roster, slot by slot (empty: an empty slot).
QStringList Sample_Names();

// Writes a roster of a small office (names, MAC addresses, group names, one armed schedule)
// and the options of a usual installation into the store.
void Write_Sample_Settings(SettingsStore &store);

// Two adapters: a wired one with a DHCP lease and a wireless one with a fixed address.
AdapterList Sample_Adapters();

// The office's network as the power state window finds it: the sample computers' addresses,
// what their network cards and services answer (each verdict shown at least once).
void Set_Sample_Presence(FakePresence &presence);
