#include "settings/StartupReading.h"

#include "settings/LoadedSettings.h"
#include "settings/NumericValue.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsTable.h"
#include "system/DateTexts.h"

#include <span>

namespace {
// What the defaults that are not fixed texts are made of.
struct DefaultSources
{
    QSize screenTwips;
    QDate today;
};

// The centred position of the stored window size, from the size as read (the main window may
// still take a little off its height). Rounded halves to even, as a 16-bit number.
qint16 centred(const LoadedSettings &s, const DefaultSources &from, Default kind)
{
    if (kind == Default::CentredLeft)
        return Round_Int16((from.screenTwips.width() - Numeric_Value(s.F_Width)) / 2.0);
    return Round_Int16((from.screenTwips.height() - Numeric_Value(s.F_Height)) / 2.0);
}

QString defaultOf(const Setting &row, int index, const LoadedSettings &s,
                  const DefaultSources &from)
{
    switch (row.kind) {
    case Default::Text:
        return row.text.toString();
    case Default::GroupName:
        return Default_Group_Name(index);
    case Default::Today:
        return Short_Date_Text(from.today);
    case Default::CentredLeft:
    case Default::CentredTop:
        return QString::number(centred(s, from, row.kind));
    case Default::None:
        break;
    }
    return QString();
}

// F_Height and F_Width: the old design sizes are replaced by the current ones, and so is any text
// that is not a 16-bit decimal integer.
bool Needs_Design_Size(const Setting &row, const QString &stored)
{
    return stored.isEmpty() || stored == row.oldText || !Strict_Int16(stored);
}

// O_Left and O_Top: an empty or negative position is replaced by the centred one, in memory only.
bool Needs_Centred_Place(const QString &stored)
{
    return stored.isEmpty() || Numeric_Value(stored) < 0;
}

void readKey(SettingsStore &store, LoadedSettings &s, const Setting &row, int first, int second,
             const DefaultSources &from)
{
    const QString &section = *row.section;
    const QString key = Key::Of(row.field, first, second);
    QString &text = Field_Text(s, row.field, first, second);
    switch (row.reading) {
    case Reading::Init:
        text = store.GetOrInit(section, key, defaultOf(row, first, s, from));
        break;
    case Reading::Plain:
        text = store.Get(section, key);
        break;
    case Reading::WindowSize:
        text = store.Get(section, key);
        if (Needs_Design_Size(row, text)) {
            text = defaultOf(row, first, s, from);
            store.Save(section, key, text);
        }
        break;
    case Reading::Placement:
        text = store.Get(section, key);
        if (Needs_Centred_Place(text))
            text = defaultOf(row, first, s, from);
        break;
    }
}

// A key with one text, or one per index.
void readRow(SettingsStore &store, LoadedSettings &s, const Setting &row,
             const DefaultSources &from)
{
    const int count =
        std::holds_alternative<QString LoadedSettings::*>(row.field) ? 0 : Index_Count(row.field);
    if (count == 0)
        readKey(store, s, row, -1, -1, from);
    for (int i = 0; i < count; ++i)
        readKey(store, s, row, i, -1, from);
}

// The keys of the roster, slot by slot: each of the rows for slot 0, then slot 1, and so on.
void readSlots(SettingsStore &store, LoadedSettings &s, std::span<const Setting> rows,
               const DefaultSources &from)
{
    for (int i = 0; i < SlotCount; ++i) {
        for (const Setting &row : rows) {
            if (!std::holds_alternative<OctetTexts LoadedSettings::*>(row.field)) {
                readKey(store, s, row, i, -1, from);
                continue;
            }
            for (int j = 0; j < OctetCount; ++j) // the octets of slot i
                readKey(store, s, row, j, i, from);
        }
    }
}

void readRows(SettingsStore &store, LoadedSettings &s, std::span<const Setting> rows,
              const DefaultSources &from)
{
    for (auto row = rows.begin(); row != rows.end();) {
        if (!Is_Per_Slot(row->field)) {
            readRow(store, s, *row++, from);
            continue;
        }
        auto end = row;
        while (end != rows.end() && Is_Per_Slot(end->field))
            ++end;
        readSlots(store, s, std::span<const Setting>(row, end), from);
        row = end;
    }
}
} // namespace

// OptLogo is the table's first row.
void Read_Logo_Setting(SettingsStore &store, LoadedSettings &s)
{
    readRows(store, s, std::span(Settings_Table).first(1), DefaultSources{});
}

void Read_Remaining_Settings(SettingsStore &store, LoadedSettings &s, QSize screenTwips,
                             QDate today)
{
    // The defaults written back on a first start reach the disk in one write.
    SettingsStore::Batch batch(store);
    readRows(store, s, std::span(Settings_Table).subspan(1), DefaultSources{screenTwips, today});
}
