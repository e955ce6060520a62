// The roster of 30 computers in three groups of ten: the one live model that the main window
// shows and edits, and that the save and wake-up commands read.
#pragma once

#include "settings/LoadedSettings.h"
#include "wake/WakeReachText.h"

#include <QString>

#include <array>
#include <utility>

class SettingsStore;

struct HostSlot
{
    int check = 0;                          // 1 when ticked for the wake-up commands
    QString name;                           // shown to the user, never sent
    std::array<QString, OctetCount> octets; // as typed, at most two characters each

    bool operator==(const HostSlot &) const = default;
};

class HostRoster
{
public:
    // An octet box holds at most this many characters.
    static constexpr int OctetMaxLength = 2;

    // Fills all slots and the group names from the start-up reading. A slot is ticked when the
    // numeric value of its stored check flag is 1.
    void Load(const LoadedSettings &settings);

    const HostSlot &Slot(int i) const { return m_slots.at(i); }
    void SetCheck(int i, bool ticked) { m_slots.at(i).check = ticked ? 1 : 0; }
    void SetName(int i, const QString &name) { m_slots.at(i).name = name; }
    // Cuts the text to the characters an octet box holds, the first ones kept.
    void SetOctet(int i, int j, const QString &text);

    const QString &GroupName(int g) const { return m_groupNames.at(g); }
    void SetGroupName(int g, const QString &name) { m_groupNames.at(g) = name; }
    // First and last slot of group g: 10g and 10g+9.
    static std::pair<int, int> GroupRange(int g) { return {10 * g, 10 * g + 9}; }

    // Each slot's reach (送信先, ポート, 回数, パスワード, 経由): its texts as stored or last
    // saved, and what they say. A slot whose texts do not read (errors) is not woken until they
    // are put right; the texts stay as they were, for the dialog to show.
    const ReachTexts &Reach_Texts_Of(int i) const { return m_reachTexts.at(i); }
    const ReachReading &Reach(int i) const { return m_reach.at(i); }
    void SetReach(int i, const ReachTexts &texts);
    // The reach dialog's OK: takes the texts (which must read without errors: the dialog checks
    // them with Read_Reach first) and writes the slot's five keys in one write the user asked
    // for, each in the form it is kept in. A key the file does not hold is not added for an
    // empty value, so a computer with nothing set leaves the file as it was. False when the
    // texts have errors (nothing is written or kept) or the write did not reach the disk.
    bool Save_Reach(SettingsStore &store, int i, const ReachTexts &texts);

    // The save command: 240 keys, slot by slot (check flag, name, six octets), in one write the
    // user asked for. True when they reached the disk (inside a batch of the caller's: when they
    // are held for its write).
    bool Save_Roster(SettingsStore &store) const;
    // Whether a slot differs from what the file holds (SettingsStore::Stored), each slot read as
    // Load reads it: the roster has changes that the save command has not put on disk.
    bool Differs_From_Stored(const SettingsStore &store) const;

private:
    std::array<HostSlot, SlotCount> m_slots;
    std::array<ReachTexts, SlotCount> m_reachTexts;
    std::array<ReachReading, SlotCount> m_reach;
    std::array<QString, GroupCount> m_groupNames;
};
