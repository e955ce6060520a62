#include "roster/HostRoster.h"

#include "settings/NumericValue.h"
#include "settings/SettingsKeys.h"
#include "settings/SettingsStore.h"

void HostRoster::Load(const LoadedSettings &s)
{
    for (int i = 0; i < SlotCount; ++i) {
        // Any stored flag other than one whose value is 1 leaves the slot unticked.
        SetCheck(i, Numeric_Value(s.OptCompOn[i]) == 1);
        SetName(i, s.OptCompName[i]);
        for (int j = 0; j < OctetCount; ++j)
            SetOctet(i, j, s.OptMAC_Add[j][i]);
    }
    for (int g = 0; g < GroupCount; ++g)
        SetGroupName(g, s.OptGroupName[g]);
}

void HostRoster::SetOctet(int i, int j, const QString &text)
{
    m_slots.at(i).octets.at(j) = text.left(OctetMaxLength);
}

void HostRoster::Save_Roster(SettingsStore &store) const
{
    SettingsStore::Batch batch(store);
    for (int i = 0; i < SlotCount; ++i) {
        const HostSlot &slot = m_slots[i];
        store.Save(Section::Computer_Name, Key::OptCompOn(i), QString::number(slot.check));
        store.Save(Section::Computer_Name, Key::OptCompName(i), slot.name);
        for (int j = 0; j < OctetCount; ++j)
            store.Save(Section::MAC_Address, Key::OptMAC_Add(j, i), slot.octets[j]);
    }
}
