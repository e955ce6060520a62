// Every key of the store in one table, in the order the start-up reads them: its name, its
// section, the LoadedSettings member that holds it, its default and how the start-up writes that
// default back. The start-up reading walks the table (StartupReading.cpp); every later writer
// stores through Remember and every reader names a key through Key::Of, so each key name is
// spelled here once. Adding or renaming a key is one row.
#pragma once

#include "settings/LoadedSettings.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>

#include <array>
#include <span>
#include <variant>

class SettingsStore;

// The four sections of the store, and Destination: each computer's reach, a section of its own
// that the design's keys never share.
namespace Section {
inline const QString Config = QStringLiteral("Config");
inline const QString Position = QStringLiteral("Position");
inline const QString Computer_Name = QStringLiteral("Computer_Name");
inline const QString MAC_Address = QStringLiteral("MAC_Address");
inline const QString Destination = QStringLiteral("Destination");
} // namespace Section

// The member of LoadedSettings that holds a setting: one text, or an array of texts for an indexed
// key (OptMAC_Add is indexed by octet, then by slot, as its key is).
using SettingField = std::variant<QString LoadedSettings::*, GroupTexts LoadedSettings::*,
                                  TimeTexts LoadedSettings::*, SlotTexts LoadedSettings::*,
                                  OctetTexts LoadedSettings::*>;

// What the start-up does with the stored text of a key.
enum class Reading
{
    Init,       // an empty or missing text is replaced by the default, which is saved
    Plain,      // the text as stored; an empty one stays empty and nothing is written
    WindowSize, // as Init, and also the old design size and any text that is no 16-bit
                // decimal integer (the window could not be sized by it)
    Placement,  // an empty or negative text is replaced by the centred position, in memory only
};

// Where a default comes from.
enum class Default
{
    None,
    Text,        // the row's text
    GroupName,   // " Workgroup " followed by the group number and one blank
    Today,       // today's date in the short date form
    CentredLeft, // the left edge that centres the stored window size on the screen
    CentredTop,  // the top edge likewise
};

struct Setting
{
    QStringView name;
    const QString *section;
    SettingField field;
    Reading reading;
    Default kind = Default::None;
    QStringView text = {};    // the default of Default::Text
    QStringView oldText = {}; // WindowSize: the size of the old design, replaced as well
};

// clang-format off
inline const std::array<Setting, 24> Settings_Table{{
    {u"OptLogo",      &Section::Config,        &LoadedSettings::OptLogo,      Reading::Init,       Default::Text, u"1"},
    {u"OptDbl",       &Section::Config,        &LoadedSettings::OptDbl,       Reading::Init,       Default::Text, u"0"},
    {u"OptCent",      &Section::Position,      &LoadedSettings::OptCent,      Reading::Init,       Default::Text, u"0"},
    {u"F_Height",     &Section::Position,      &LoadedSettings::F_Height,     Reading::WindowSize, Default::Text, u"8955", u"8115"},
    {u"F_Width",      &Section::Position,      &LoadedSettings::F_Width,      Reading::WindowSize, Default::Text, u"10995", u"9975"},
    {u"O_Left",       &Section::Position,      &LoadedSettings::O_Left,       Reading::Placement,  Default::CentredLeft},
    {u"O_Top",        &Section::Position,      &LoadedSettings::O_Top,        Reading::Placement,  Default::CentredTop},
    {u"OptLAct",      &Section::Config,        &LoadedSettings::OptLAct,      Reading::Init,       Default::Text, u"1"},
    {u"OptLATab",     &Section::Config,        &LoadedSettings::OptLATab,     Reading::Init,       Default::Text, u"0"},
    {u"OptTimer",     &Section::Config,        &LoadedSettings::OptTimer,     Reading::Init,       Default::Text, u"0"},
    {u"OptInfo_Copy", &Section::Config,        &LoadedSettings::OptInfo_Copy, Reading::Init,       Default::Text, u"0"},
    {u"OptInfo_Del",  &Section::Config,        &LoadedSettings::OptInfo_Del,  Reading::Init,       Default::Text, u"1"},
    {u"OptGroupName", &Section::Computer_Name, &LoadedSettings::OptGroupName, Reading::Init,       Default::GroupName},
    // The three keys of a roster slot are read slot by slot: OptCompOn(i), OptCompName(i), then
    // OptMAC_Add(0,i) to OptMAC_Add(5,i).
    {u"OptCompOn",    &Section::Computer_Name, &LoadedSettings::OptCompOn,    Reading::Init,       Default::Text, u"0"},
    {u"OptCompName",  &Section::Computer_Name, &LoadedSettings::OptCompName,  Reading::Plain},
    {u"OptMAC_Add",   &Section::MAC_Address,   &LoadedSettings::OptMAC_Add,   Reading::Plain},
    {u"OptHiduke",    &Section::Config,        &LoadedSettings::OptHiduke,    Reading::Init,       Default::Today},
    {u"OptRel",       &Section::Config,        &LoadedSettings::OptRel,       Reading::Init,       Default::Text, u"1"},
    {u"OptTime",      &Section::Config,        &LoadedSettings::OptTime,      Reading::Init,       Default::Text, u"00"},
    // Each slot's reach, read slot by slot like the roster's keys. Plain: a missing key is the
    // design's value, and nothing is written at start.
    {u"OptDestAddr",   &Section::Destination,  &LoadedSettings::OptDestAddr,   Reading::Plain},
    {u"OptDestPort",   &Section::Destination,  &LoadedSettings::OptDestPort,   Reading::Plain},
    {u"OptDestRepeat", &Section::Destination,  &LoadedSettings::OptDestRepeat, Reading::Plain},
    {u"OptDestPass",   &Section::Destination,  &LoadedSettings::OptDestPass,   Reading::Plain},
    {u"OptDestVia",    &Section::Destination,  &LoadedSettings::OptDestVia,    Reading::Plain},
}};
// clang-format on

// The row of a member.
const Setting &Setting_Of(SettingField field);
// Whether the key has one index per roster slot (it is read slot by slot).
bool Is_Per_Slot(SettingField field);
// How many indexes the key has (1 for a plain key); for OptMAC_Add the octets.
int Index_Count(SettingField field);

// Every key of the table, as section and key: the lines of the file that are the program's own.
const QList<std::pair<QString, QString>> &Table_Keys();

namespace Key {
// The key name with its indexes in parentheses: "OptLogo", "OptTimer(2)", "OptMAC_Add(3,17)"
// (octet 3 of slot 17). Indexes are ignored where the key has none.
QString Of(SettingField field, int first = -1, int second = -1);
// The same name as bytes, spelled into buffer: for a reader of many keys at once (the command
// line reads 393 for every command), which makes no text for any name.
using Bytes = std::array<char, 48>;
QByteArrayView Spelled(const Setting &row, int first, int second, Bytes &buffer);
} // namespace Key

// The keys of the file that hold secrets, as section and key: the SecureOn passwords,
// OptDestPass(i). A write of a file where one of them holds a text makes the file the user's
// alone to read.
const QList<std::pair<QString, QString>> &Secret_Keys();

// The section a key lives in.
const QString &Section_Of(SettingField field);
// The default text of a Default::Text key ("1" for OptLogo, "10995" for F_Width...).
QString Default_Text(SettingField field);
// The default group name of group g: " Workgroup " followed by g+1 and one blank.
QString Default_Group_Name(int g);

// The in-memory text of a key.
QString &Field_Text(LoadedSettings &settings, SettingField field, int first = -1, int second = -1);
const QString &Field_Text(const LoadedSettings &settings, SettingField field, int first = -1,
                          int second = -1);

// Every writer after the start-up: the in-memory copy is set, then the store.
void Remember(SettingsStore &store, LoadedSettings &settings, SettingField field,
              const QString &value);
void Remember(SettingsStore &store, LoadedSettings &settings, SettingField field, int index,
              const QString &value);
