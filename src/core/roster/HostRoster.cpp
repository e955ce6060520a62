#include "roster/HostRoster.h"

#include "settings/NumericValue.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsTable.h"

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

// Written from the roster, what the window shows; LoadedSettings keeps what was read at start.
void HostRoster::Save_Roster(SettingsStore &store) const
{
    constexpr SettingField CompOn = &LoadedSettings::OptCompOn;
    constexpr SettingField CompName = &LoadedSettings::OptCompName;
    constexpr SettingField Octets = &LoadedSettings::OptMAC_Add;
    SettingsStore::Batch batch(store);
    for (int i = 0; i < SlotCount; ++i) {
        const HostSlot &slot = m_slots[i];
        store.Save(Section_Of(CompOn), Key::Of(CompOn, i), QString::number(slot.check));
        store.Save(Section_Of(CompName), Key::Of(CompName, i), slot.name);
        for (int j = 0; j < OctetCount; ++j)
            store.Save(Section_Of(Octets), Key::Of(Octets, j, i), slot.octets[j]);
    }
}
