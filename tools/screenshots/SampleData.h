// The sample roster, options and network adapters the screenshots show.
#pragma once

#include "netinfo/AdapterSource.h"

class SettingsStore;

// Writes a roster of a small office (names, MAC addresses, group names, one armed schedule)
// and the options of a usual installation into the store.
void Write_Sample_Settings(SettingsStore &store);

// Two adapters: a wired one with a DHCP lease and a wireless one with a fixed address.
AdapterList Sample_Adapters();
