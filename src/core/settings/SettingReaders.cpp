/*
 * Maps stored setting texts to the meanings the program acts on. Delete_Mode and Copy_Parts
 * compare the exact text, while the Stored_ functions read a number and replace one outside their
 * choices by the default from the settings table, so the two ways can differ for the same text:
 * "3" deletes as MacOnly but is stored mode 1.
 */
#include "settings/SettingReaders.h"

#include "settings/NumericValue.h"
#include "settings/SettingsTable.h"

namespace {
qint16 withinChoices(const QString &text, qint16 count, SettingField field)
{
    const qint16 n = Numeric_Int16(text);
    // The default is not checked against count, so the table must hold one within 0 .. count - 1.
    return (n >= 0 && n < count) ? n : Numeric_Int16(Default_Text(field));
}
} // namespace

bool Is_On(const QString &flag)
{
    return flag == QLatin1String("1");
}

GroupSchedule Schedule_Of(const LoadedSettings &s, int g)
{
    // OptTime holds two texts per group, hour then minute: group 3 reads 6 and 7.
    return GroupSchedule{s.OptTimer.at(g), s.OptHiduke.at(g), s.OptTime.at(2 * g),
                         s.OptTime.at(2 * g + 1)};
}

DeleteMode Delete_Mode(const QString &optInfoDel)
{
    if (optInfoDel == QLatin1String("0"))
        return DeleteMode::NameAndMac;
    if (optInfoDel == QLatin1String("1"))
        return DeleteMode::NameOnly;
    return DeleteMode::MacOnly;
}

CopyParts Copy_Parts(const QString &optInfoCopy)
{
    const bool both = optInfoCopy == QLatin1String("2");
    return CopyParts{optInfoCopy == QLatin1String("0") || both,
                     optInfoCopy == QLatin1String("1") || both};
}

qint16 Stored_Copy_Mode(const QString &text)
{
    return withinChoices(text, 3, &LoadedSettings::OptInfo_Copy);
}

qint16 Stored_Delete_Mode(const QString &text)
{
    return withinChoices(text, 3, &LoadedSettings::OptInfo_Del);
}

int Stored_Tab_Index(const QString &text)
{
    return withinChoices(text, 2, &LoadedSettings::OptLATab);
}
