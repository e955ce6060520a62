#include "settings/SettingsTable.h"

#include "settings/SettingsStore.h"

#include <algorithm>
#include <type_traits>
#include <utility>

namespace {
// Merges several lambdas into one visitor, so that std::visit picks the call operator by the type
// of the member pointer.
template <class... Ts> struct Overloaded : Ts...
{
    using Ts::operator()...;
};
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

// The text of a field at its indexes; a plain key ignores them.
template <class Settings> auto &textAt(Settings &s, SettingField field, int first, int second)
{
    // The exact parameter types win over the generic lambda, which is left with the fields of one
    // index. Each branch must return the same reference type, const when the settings are const.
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
    // Finds the row by comparing member pointers. Each field passed in needs a row, which the
    // assertion checks only in builds that have assertions on.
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
                // The size comes from the type alone, no settings object is needed. For a key of
                // two indexes this counts the first one, the octets.
                return static_cast<int>(std::tuple_size_v<Texts>);
            },
        },
        field);
}

namespace {
// The one spelling of a key's name, into the caller's buffer: formatting 240 names piece by piece
// cost more than reading the whole file, and a reader of many keys at once needs no text made
// for any of them.
QByteArrayView spelledBytes(const Setting &row, int first, int second, Key::Bytes &buffer)
{
    char *at = buffer.data();
    for (QChar c : row.name)
        *at++ = char(c.unicode()); // the table's names are ASCII
    if (std::holds_alternative<QString LoadedSettings::*>(row.field))
        return QByteArrayView(buffer.data(), at - buffer.data());
    const auto number = [&at](int value) {
        unsigned magnitude = unsigned(value);
        if (value < 0) {
            *at++ = '-';
            magnitude = 0u - magnitude;
        }
        char digits[12];
        int n = 0;
        do {
            digits[n++] = char('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude > 0);
        while (n > 0)
            *at++ = digits[--n];
    };
    *at++ = '(';
    number(first);
    if (std::holds_alternative<OctetTexts LoadedSettings::*>(row.field)) {
        *at++ = ',';
        number(second);
    }
    *at++ = ')';
    return QByteArrayView(buffer.data(), at - buffer.data());
}

QString spelled(const Setting &row, int first, int second)
{
    Key::Bytes buffer;
    return QString::fromLatin1(spelledBytes(row, first, second, buffer));
}

// How many names a row has for its second index: the slots for OptMAC_Add, else one.
int secondsOf(const Setting &row)
{
    return std::holds_alternative<OctetTexts LoadedSettings::*>(row.field) ? SlotCount : 1;
}

// The key names of a row, spelled once, the first time a key of the row is named: the save
// command names 240 keys at a time, and a command-line read names only the roster's rows.
// names[first * secondsOf(row) + second].
const QList<QString> &namesOf(size_t r)
{
    static std::array<QList<QString>, Settings_Table.size()> all;
    QList<QString> &names = all[r];
    if (names.isEmpty()) {
        const Setting &row = Settings_Table[r];
        const bool plain = std::holds_alternative<QString LoadedSettings::*>(row.field);
        const int firsts = plain ? 1 : Index_Count(row.field);
        names.reserve(firsts * secondsOf(row));
        for (int first = 0; first < firsts; ++first) {
            for (int second = 0; second < secondsOf(row); ++second)
                names.append(spelled(row, first, second));
        }
    }
    return names;
}
} // namespace

const QList<std::pair<QString, QString>> &Table_Keys()
{
    static const QList<std::pair<QString, QString>> keys = [] {
        QList<std::pair<QString, QString>> all;
        for (size_t r = 0; r < Settings_Table.size(); ++r) {
            for (const QString &name : namesOf(r)) {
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
    return namesOf(r).at(first * secondsOf(row) + (octets ? second : 0));
}

QByteArrayView Key::Spelled(const Setting &row, int first, int second, Bytes &buffer)
{
    return spelledBytes(row, first, second, buffer);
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
    // The blanks at both ends are part of the name, and the number counts from 1: group 0 gives "
    // Workgroup 1 ".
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
    // For keys without an index; neither the field access nor Key::Of looks at the -1 then.
    Remember(store, settings, field, -1, value);
}

void Remember(SettingsStore &store, LoadedSettings &settings, SettingField field, int index,
              const QString &value)
{
    // Both copies get the new text, even when the write to disk fails. The result of Save is not
    // passed on, so a caller learns of a failure only through the store's handler or its
    // writable().
    Field_Text(settings, field, index) = value;
    store.Save(Section_Of(field), Key::Of(field, index), value);
}

const QList<std::pair<QString, QString>> &Secret_Keys()
{
    static const QList<std::pair<QString, QString>> secrets = [] {
        constexpr SettingField password = &LoadedSettings::OptDestPass;
        QList<std::pair<QString, QString>> keys;
        for (int i = 0; i < SlotCount; ++i)
            keys.append({Section_Of(password), Key::Of(password, i)});
        return keys;
    }();
    return secrets;
}
