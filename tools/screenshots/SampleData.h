// The sample roster, options and network adapters the screenshots show.
#pragma once

#include "netinfo/AdapterSource.h"
#include "support/FakePresence.h"

#include <QStringList>

class SettingsStore;

// The computer names of the sample roster, slot by slot (empty: an empty slot).
QStringList Sample_Names();

// The slot of the computer on another network (受付), which has a reach of its own.
inline constexpr int Sample_Routed_Slot = 3;

// Writes a roster of a small office (names, MAC addresses, group names, one armed schedule, one
// computer's reach) and the options of a usual installation into the store.
void Write_Sample_Settings(SettingsStore &store);

// Two adapters: a wired one with a DHCP lease and a wireless one with a fixed address.
AdapterList Sample_Adapters();

// The office's network as the power state window finds it: the sample computers' addresses,
// what their network cards and services answer (each verdict shown at least once).
void Set_Sample_Presence(FakePresence &presence);
