// One group's power-on hour and minute: a bordered label and an up-down spinner for each, and
// the change handling that keeps the labels at two digits, wraps them and carries a minute wrap
// into the hour while the saved link flag is on.
#pragma once

#include <QString>

#include <array>

class QLabel;
class UpDownSpinner;
struct LoadedSettings;

struct TimeSpinPair
{
    // Index 0 is the hour, 1 the minute.
    static constexpr std::array<int, 2> Limit{24, 60};

    std::array<QLabel *, 2> label{};
    std::array<UpDownSpinner *, 2> spinner{};
    // The link flag comes from here, as last saved, not from the dialog's check box.
    const LoadedSettings *settings = nullptr;
};

// Sets the spinners' ranges (-1 .. Limit) and runs Time_Spin_Changed on every value change.
void Connect_Time_Pair(TimeSpinPair &pair);

// Loads hour then minute from their stored texts: the spinner from the number, the label with
// the text itself, so a stored "7" stays "7" until its spinner is used. A number the spinner
// cannot show (outside 0 .. Limit - 1) loads as the default "00".
void Load_Time_Pair(TimeSpinPair &pair, const QString &hourText, const QString &minuteText);

// Runs after every change of spinner k, also nested from inside itself.
void Time_Spin_Changed(TimeSpinPair &pair, int k);
