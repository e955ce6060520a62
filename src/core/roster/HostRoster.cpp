#include "roster/HostRoster.h"

#include "settings/NumericValue.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsTable.h"

namespace {
constexpr SettingField CompOn = &LoadedSettings::OptCompOn;
constexpr SettingField CompName = &LoadedSettings::OptCompName;
constexpr SettingField Octets = &LoadedSettings::OptMAC_Add;

// A slot as the start reads its stored texts. Any stored flag other than one whose value is 1
// leaves the slot unticked; an octet keeps the characters a box holds.
template <class TextOf> HostSlot slotFrom(int i, TextOf textOf)
{
    HostSlot slot;
    slot.check = Numeric_Value(textOf(CompOn, i, -1)) == 1 ? 1 : 0;
    slot.name = textOf(CompName, i, -1);
    for (int j = 0; j < OctetCount; ++j)
        slot.octets[j] = textOf(Octets, j, i).left(HostRoster::OctetMaxLength);
    return slot;
}
} // namespace

void HostRoster::Load(const LoadedSettings &s)
{
    for (int i = 0; i < SlotCount; ++i) {
        m_slots.at(i) = slotFrom(i, [&s](SettingField field, int first, int second) {
            return Field_Text(s, field, first, second);
        });
    }
    for (int g = 0; g < GroupCount; ++g)
        SetGroupName(g, s.OptGroupName[g]);
}

bool HostRoster::Differs_From_Stored(const SettingsStore &store) const
{
    for (int i = 0; i < SlotCount; ++i) {
        const HostSlot stored = slotFrom(i, [&store](SettingField field, int first, int second) {
            return store.Stored(Section_Of(field), Key::Of(field, first, second));
        });
        if (m_slots[i] != stored)
            return true;
    }
    return false;
}

void HostRoster::SetOctet(int i, int j, const QString &text)
{
    m_slots.at(i).octets.at(j) = text.left(OctetMaxLength);
}

// Written from the roster, what the window shows; LoadedSettings keeps what was read at start.
bool HostRoster::Save_Roster(SettingsStore &store) const
{
    SettingsStore::Batch batch(store, SaveOrigin::User);
    for (int i = 0; i < SlotCount; ++i) {
        const HostSlot &slot = m_slots[i];
        store.Save(Section_Of(CompOn), Key::Of(CompOn, i), QString::number(slot.check));
        store.Save(Section_Of(CompName), Key::Of(CompName, i), slot.name);
        for (int j = 0; j < OctetCount; ++j)
            store.Save(Section_Of(Octets), Key::Of(Octets, j, i), slot.octets[j]);
    }
    return batch.close();
}
