#include "roster/HostRoster.h"

#include "settings/NumericValue.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsTable.h"

namespace {
constexpr SettingField CompOn = &LoadedSettings::OptCompOn;
constexpr SettingField CompName = &LoadedSettings::OptCompName;
constexpr SettingField Octets = &LoadedSettings::OptMAC_Add;
constexpr SettingField DestAddr = &LoadedSettings::OptDestAddr;
constexpr SettingField DestPort = &LoadedSettings::OptDestPort;
constexpr SettingField DestRepeat = &LoadedSettings::OptDestRepeat;
constexpr SettingField DestPass = &LoadedSettings::OptDestPass;
constexpr SettingField DestVia = &LoadedSettings::OptDestVia;

// The five keys of a slot's reach with the text each holds.
std::array<std::pair<SettingField, const QString *>, 5> reachKeys(const ReachTexts &texts)
{
    return {{{DestAddr, &texts.address},
             {DestPort, &texts.port},
             {DestRepeat, &texts.repeat},
             {DestPass, &texts.password},
             {DestVia, &texts.via}}};
}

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
    for (int i = 0; i < SlotCount; ++i)
        SetReach(i, {s.OptDestAddr[i], s.OptDestPort[i], s.OptDestRepeat[i], s.OptDestPass[i],
                     s.OptDestVia[i]});
}

void HostRoster::SetReach(int i, const ReachTexts &texts)
{
    m_reachTexts.at(i) = texts;
    m_reach.at(i) = Read_Reach(texts);
}

bool HostRoster::Save_Reach(SettingsStore &store, int i, const ReachTexts &texts)
{
    const ReachReading reading = Read_Reach(texts);
    if (!reading.ok())
        return false;
    const ReachTexts kept = Reach_Texts(reading.reach);
    SetReach(i, kept);
    SettingsStore::Batch batch(store, SaveOrigin::User);
    for (const auto &[field, text] : reachKeys(kept)) {
        const QString key = Key::Of(field, i);
        if (text->isEmpty() && store.Get(Section_Of(field), key).isEmpty())
            continue; // absent stays absent; an empty key is the same as a missing one
        store.Save(Section_Of(field), key, *text);
    }
    return batch.close();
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
