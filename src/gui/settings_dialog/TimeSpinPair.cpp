/*
 * Keeps the hour and minute labels in step with their spinners. A spinner may go one step beyond
 * its valid values at either end, and the change handler takes such a value as a wrap and sets the
 * spinner to the opposite end. That set runs the handler again from inside itself. Connect a pair
 * once its labels and spinners are filled in, then load it.
 */
#include "settings_dialog/TimeSpinPair.h"

#include "settings/LoadedSettings.h"
#include "settings/NumericValue.h"
#include "settings/SettingReaders.h"
#include "settings_dialog/UpDownSpinner.h"
#include "system/DateTexts.h"

#include <QLabel>

namespace {
constexpr int Hour = 0;
constexpr int Minute = 1;

// Asked at each minute wrap, so a newly saved flag counts at once; a pair without settings is not
// linked.
bool linked(const TimeSpinPair &pair)
{
    return pair.settings && Is_On(pair.settings->OptRel);
}
} // namespace

void Connect_Time_Pair(TimeSpinPair &pair)
{
    for (int k = 0; k < 2; ++k) {
        // The range is set before the connection, so a value it clamps does not run the handler.
        // The handler holds the pair by reference, so the pair must not move or die before its
        // spinners.
        pair.spinner[k]->setRange(-1, TimeSpinPair::Limit[k]);
        QObject::connect(pair.spinner[k], &UpDownSpinner::valueChanged, pair.spinner[k],
                         [&pair, k](int) { Time_Spin_Changed(pair, k); });
    }
}

void Load_Time_Pair(TimeSpinPair &pair, const QString &hourText, const QString &minuteText)
{
    const std::array<QString, 2> texts{hourText, minuteText};
    for (int k = 0; k < 2; ++k) {
        const int v = Numeric_Int16(texts[k]);
        if (v >= 0 && v < TimeSpinPair::Limit[k]) {
            // The spinner goes first: its change may write "07" to the label, and the stored "7"
            // then replaces it. The label needs its own call anyway, as an unchanged value emits
            // nothing.
            pair.spinner[k]->setValue(v);
            pair.label[k]->setText(texts[k]);
        } else {
            pair.spinner[k]->setValue(0);
            pair.label[k]->setText(QStringLiteral("00"));
        }
    }
}

void Time_Spin_Changed(TimeSpinPair &pair, int k)
{
    UpDownSpinner *spin = pair.spinner[k];
    QLabel *label = pair.label[k];
    UpDownSpinner *hourSpin = pair.spinner[Hour];
    QLabel *hourLabel = pair.label[Hour];
    const int limit = TimeSpinPair::Limit[k];
    const int v = spin->value();

    if (v >= 0 && v <= 9) {
        label->setText(Two_Digits(v));
    } else if (v >= 10 && v <= limit - 1) {
        label->setText(QString::number(v));
    } else if (v == limit) {
        // Stepped up past the top: wrap to 00 (the nested run shows it again).
        label->setText(QStringLiteral("00"));
        spin->setValue(0);
        if (k == Minute && linked(pair)) {
            // From 23:59 the hour goes to 24, the nested run wraps it to 0, and the value read
            // below is already 0.
            hourSpin->setValue(hourSpin->value() + 1);
            const int hour = hourSpin->value();
            if (hour >= 0 && hour <= 9) {
                hourLabel->setText(Two_Digits(hour));
            } else if (hour == TimeSpinPair::Limit[Hour]) {
                hourLabel->setText(QStringLiteral("00"));
                hourSpin->setValue(0);
            }
        }
    } else {
        // Stepped down past the bottom: wrap to 23 or 59.
        label->setText(QString::number(limit - 1));
        spin->setValue(limit - 1);
        if (k == Minute && linked(pair)) {
            // From 00:00 the hour goes to -1 and the nested run makes it 23 and writes the label,
            // so 23:59 results.
            hourSpin->setValue(hourSpin->value() - 1);
            const int hour = hourSpin->value();
            if (hour >= 0 && hour <= 9)
                hourLabel->setText(Two_Digits(hour));
        }
    }
}
