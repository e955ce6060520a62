#include "settings/StartupReading.h"

#include "settings/LoadedSettings.h"
#include "settings/NumericValue.h"
#include "settings/SettingsKeys.h"
#include "settings/SettingsStore.h"
#include "system/ShortDate.h"

QString Default_Group_Name(int g)
{
    return QStringLiteral(" Workgroup ") + QString::number(g + 1) + QLatin1Char(' ');
}

void Read_Logo_Setting(SettingsStore &store, LoadedSettings &s)
{
    s.OptLogo = store.GetOrInit(Section::Config, QStringLiteral("OptLogo"), QStringLiteral("1"));
}

// F_Height and F_Width: the old design sizes (8115, 9975) are replaced by the current ones, and
// so is any text that is not a 16-bit decimal integer (the window could not be sized by it).
static QString readWindowSize(SettingsStore &store, const QString &key, const QString &oldSize,
                              const QString &size)
{
    const QString stored = store.Get(Section::Position, key);
    if (stored.isEmpty() || stored == oldSize || !Strict_Int16(stored)) {
        store.Save(Section::Position, key, size);
        return size;
    }
    return stored;
}

static QString readPlacement(SettingsStore &store, const QString &key, qint16 centred)
{
    const QString stored = store.Get(Section::Position, key);
    if (stored.isEmpty() || Numeric_Value(stored) < 0)
        return QString::number(centred); // in memory only
    return stored;
}

void Read_Remaining_Settings(SettingsStore &store, LoadedSettings &s, QSize screenTwips,
                             QDate today)
{
    const QString &config = Section::Config;
    const QString &position = Section::Position;
    const QString &names = Section::Computer_Name;
    const QString one = QStringLiteral("1");
    const QString zero = QStringLiteral("0");
    // The defaults written back on a first start reach the disk in one write.
    SettingsStore::Batch batch(store);

    s.OptDbl = store.GetOrInit(config, QStringLiteral("OptDbl"), zero);
    s.OptCent = store.GetOrInit(position, QStringLiteral("OptCent"), zero);
    s.F_Height = readWindowSize(store, QStringLiteral("F_Height"), QStringLiteral("8115"),
                                QStringLiteral("8955"));
    s.F_Width = readWindowSize(store, QStringLiteral("F_Width"), QStringLiteral("9975"),
                               QStringLiteral("10995"));

    // The centre is taken from the stored size, before the main window adjusts its height.
    const qint16 y = Round_Int16((screenTwips.height() - Numeric_Value(s.F_Height)) / 2.0);
    const qint16 x = Round_Int16((screenTwips.width() - Numeric_Value(s.F_Width)) / 2.0);
    s.O_Left = readPlacement(store, QStringLiteral("O_Left"), x);
    s.O_Top = readPlacement(store, QStringLiteral("O_Top"), y);

    s.OptLAct = store.GetOrInit(config, QStringLiteral("OptLAct"), one);
    s.OptLATab = store.GetOrInit(config, QStringLiteral("OptLATab"), zero);
    for (int g = 0; g < GroupCount; ++g)
        s.OptTimer[g] = store.GetOrInit(config, Key::OptTimer(g), zero);
    s.OptInfo_Copy = store.GetOrInit(config, QStringLiteral("OptInfo_Copy"), zero);
    s.OptInfo_Del = store.GetOrInit(config, QStringLiteral("OptInfo_Del"), one);
    for (int g = 0; g < GroupCount; ++g)
        s.OptGroupName[g] = store.GetOrInit(names, Key::OptGroupName(g), Default_Group_Name(g));
    for (int i = 0; i < SlotCount; ++i) {
        s.OptCompOn[i] = store.GetOrInit(names, Key::OptCompOn(i), zero);
        s.OptCompName[i] = store.Get(names, Key::OptCompName(i));
        for (int j = 0; j < OctetCount; ++j)
            s.OptMAC_Add[j][i] = store.Get(Section::MAC_Address, Key::OptMAC_Add(j, i));
    }
    const QString todayText = Short_Date_Text(today);
    for (int g = 0; g < GroupCount; ++g)
        s.OptHiduke[g] = store.GetOrInit(config, Key::OptHiduke(g), todayText);
    s.OptRel = store.GetOrInit(config, QStringLiteral("OptRel"), one);
    for (int k = 0; k < 2 * GroupCount; ++k)
        s.OptTime[k] = store.GetOrInit(config, Key::OptTime(k), QStringLiteral("00"));
}
