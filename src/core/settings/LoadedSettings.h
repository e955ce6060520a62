// The single in-memory copy of every setting, one text per key, filled at start-up.
#pragma once

#include <QString>

#include <array>

inline constexpr int SlotCount = 30;
inline constexpr int GroupCount = 3;
inline constexpr int OctetCount = 6;

struct LoadedSettings
{
    // Config
    QString OptLogo;
    QString OptDbl;
    QString OptLAct;
    QString OptLATab;
    std::array<QString, GroupCount> OptTimer;
    QString OptInfo_Copy;
    QString OptInfo_Del;
    std::array<QString, GroupCount> OptHiduke;
    QString OptRel;
    std::array<QString, 2 * GroupCount> OptTime;

    // Position
    QString OptCent;
    QString F_Height;
    QString F_Width;
    QString O_Left; // may hold the centred value instead of the stored one
    QString O_Top;

    // Computer_Name
    std::array<QString, GroupCount> OptGroupName;
    std::array<QString, SlotCount> OptCompOn;
    std::array<QString, SlotCount> OptCompName;

    // MAC_Address: OptMAC_Add[j][i] is octet j of slot i.
    std::array<std::array<QString, SlotCount>, OctetCount> OptMAC_Add;
};
