#include "settings/SettingsTable.h"

#include "settings/SettingsStore.h"

#include <algorithm>
#include <type_traits>
#include <utility>

namespace {
template <class... Ts> struct Overloaded : Ts...
{
    using Ts::operator()...;
};
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

// The text of a field at its indexes; a plain key ignores them.
template <class Settings> auto &textAt(Settings &s, SettingField field, int first, int second)
{
    return std::visit(
        Overloaded{
            [&](QString LoadedSettings::*m) -> auto & { return s.*m;
}
, [&](OctetTexts LoadedSettings::*m) -> auto &
{
    return (s.*m).at(first).at(second);
}
, [&](auto m) -> auto &
{
    return (s.*m).at(first);
}
,
} // namespace
,
        field);
}
} // namespace

const Setting &Setting_Of(SettingField field)
{
    const auto row = std::find_if(Settings_Table.begin(), Settings_Table.end(),
                                  [&](const Setting &s) { return s.field == field; });
    Q_ASSERT(row != Settings_Table.end());
    return *row;
}

bool Is_Per_Slot(SettingField field)
{
    return std::holds_alternative<SlotTexts LoadedSettings::*>(field) ||
           std::holds_alternative<OctetTexts LoadedSettings::*>(field);
}

int Index_Count(SettingField field)
{
    return std::visit(
        Overloaded{
            [](QString LoadedSettings::*) { return 1; },
            [](auto m) {
                using Texts = std::remove_cvref_t<decltype(std::declval<LoadedSettings &>().*m)>;
                return static_cast<int>(std::tuple_size_v<Texts>);
            },
        },
        field);
}

namespace {
QString spelled(const Setting &row, int first, int second)
{
    QString key = row.name.toString();
    if (std::holds_alternative<QString LoadedSettings::*>(row.field))
        return key;
    key += QLatin1Char('(') + QString::number(first);
    if (std::holds_alternative<OctetTexts LoadedSettings::*>(row.field))
        key += QLatin1Char(',') + QString::number(second);
    return key + QLatin1Char(')');
}

// Every key name of every row, spelled once: the save command names 240 keys at a time.
// names[row][first * SlotCount + second] (second 0 where the key has one index or none).
const std::array<QList<QString>, Settings_Table.size()> &allNames()
{
    static const auto names = [] {
        std::array<QList<QString>, Settings_Table.size()> all;
        for (size_t r = 0; r < Settings_Table.size(); ++r) {
            const Setting &row = Settings_Table[r];
            const bool plain = std::holds_alternative<QString LoadedSettings::*>(row.field);
            const bool octets = std::holds_alternative<OctetTexts LoadedSettings::*>(row.field);
            const int firsts = plain ? 1 : Index_Count(row.field);
            const int seconds = octets ? SlotCount : 1;
            for (int first = 0; first < firsts; ++first) {
                for (int second = 0; second < SlotCount; ++second)
                    all[r].append(second < seconds ? spelled(row, first, second) : QString());
            }
        }
        return all;
    }();
    return names;
}
} // namespace

const QList<std::pair<QString, QString>> &Table_Keys()
{
    static const QList<std::pair<QString, QString>> keys = [] {
        QList<std::pair<QString, QString>> all;
        for (size_t r = 0; r < Settings_Table.size(); ++r) {
            for (const QString &name : allNames()[r]) {
                if (!name.isEmpty())
                    all.append({*Settings_Table[r].section, name});
            }
        }
        return all;
    }();
    return keys;
}

QString Key::Of(SettingField field, int first, int second)
{
    const Setting &row = Setting_Of(field);
    if (std::holds_alternative<QString LoadedSettings::*>(field))
        return row.name.toString();
    const bool octets = std::holds_alternative<OctetTexts LoadedSettings::*>(field);
    if (first < 0 || first >= Index_Count(field) || (octets && (second < 0 || second >= SlotCount)))
        return spelled(row, first, second); // no key of the table; spelled all the same
    const auto r = size_t(&row - Settings_Table.data());
    return allNames()[r].at(first * SlotCount + (octets ? second : 0));
}

const QString &Section_Of(SettingField field)
{
    return *Setting_Of(field).section;
}

QString Default_Text(SettingField field)
{
    return Setting_Of(field).text.toString();
}

QString Default_Group_Name(int g)
{
    return QStringLiteral(" Workgroup ") + QString::number(g + 1) + QLatin1Char(' ');
}

QString &Field_Text(LoadedSettings &settings, SettingField field, int first, int second)
{
    return textAt(settings, field, first, second);
}

const QString &Field_Text(const LoadedSettings &settings, SettingField field, int first, int second)
{
    return textAt(settings, field, first, second);
}

void Remember(SettingsStore &store, LoadedSettings &settings, SettingField field,
              const QString &value)
{
    Remember(store, settings, field, -1, value);
}

void Remember(SettingsStore &store, LoadedSettings &settings, SettingField field, int index,
              const QString &value)
{
    Field_Text(settings, field, index) = value;
    store.Save(Section_Of(field), Key::Of(field, index), value);
}
