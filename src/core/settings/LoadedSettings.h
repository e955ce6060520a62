// The single in-memory copy of every setting, one text per key, filled at start-up.
#pragma once

#include <QString>

#include <array>

inline constexpr int SlotCount = 30;
inline constexpr int GroupCount = 3;
inline constexpr int OctetCount = 6;

// The shapes of the indexed keys.
using GroupTexts = std::array<QString, GroupCount>;    // one per group
using TimeTexts = std::array<QString, 2 * GroupCount>; // hour and minute of each group
using SlotTexts = std::array<QString, SlotCount>;      // one per roster slot
using OctetTexts = std::array<SlotTexts, OctetCount>;  // [j][i]: octet j of slot i

struct LoadedSettings
{
    // Config
    QString OptLogo;
    QString OptDbl;
    QString OptLAct;
    QString OptLATab;
    GroupTexts OptTimer;
    QString OptInfo_Copy;
    QString OptInfo_Del;
    GroupTexts OptHiduke;
    QString OptRel;
    TimeTexts OptTime;

    // Position
    QString OptCent;
    QString F_Height;
    QString F_Width;
    QString O_Left; // may hold the centred value instead of the stored one
    QString O_Top;

    // Computer_Name
    GroupTexts OptGroupName;
    SlotTexts OptCompOn;
    SlotTexts OptCompName;

    // MAC_Address: OptMAC_Add[j][i] is octet j of slot i.
    OctetTexts OptMAC_Add;

    // Destination: each slot's reach (wake/WakeReachText.h), empty for the design's
    SlotTexts OptDestAddr;   // 送信先
    SlotTexts OptDestPort;   // ポート
    SlotTexts OptDestRepeat; // 回数
    SlotTexts OptDestPass;   // SecureOn パスワード
    SlotTexts OptDestVia;    // 経由
};
