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

QString Key::Of(SettingField field, int first, int second)
{
    const QStringView name = Setting_Of(field).name;
    if (std::holds_alternative<QString LoadedSettings::*>(field))
        return name.toString();
    QString key;
    key.reserve(name.size() + 8); // the save command names 240 keys at a time
    key += name;
    key += QLatin1Char('(');
    key += QString::number(first);
    if (std::holds_alternative<OctetTexts LoadedSettings::*>(field)) {
        key += QLatin1Char(',');
        key += QString::number(second);
    }
    key += QLatin1Char(')');
    return key;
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
