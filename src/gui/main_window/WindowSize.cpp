/*
 * Works out the main window's outer size in twips from the stored texts. Each text is parsed
 * strictly, and the setting's default text stands in for one that fails. The height is then
 * lowered for certain system names, while the width is taken as it is.
 */
#include "main_window/WindowSize.h"

#include "settings/NumericValue.h"
#include "settings/SettingsTable.h"

#include <cmath>

namespace {
// The design size, the start-up default of the keys.
qint16 designSize(SettingField field)
{
    // A default text that does not parse either gives 0.
    return Strict_Int16(Default_Text(field)).value_or(0);
}
} // namespace

int Main_Window_Height(const QString &osName, const QString &appearance, int storedHeight)
{
    double height = storedHeight;
    if (osName == QLatin1String("Windows XP"))
        height = appearance.isEmpty() ? storedHeight : storedHeight - 120;
    else if (osName == QLatin1String("Windows 2000"))
        height = storedHeight - 120;
    else if (osName == QLatin1String("Windows Vista"))
        height = storedHeight - 60;
    // The default height 8955 becomes 8895 on "Windows Vista" and 8835 on "Windows 2000".
    return static_cast<int>(std::lround(height));
}

QSize Main_Window_Outer_Twips(const QString &fWidth, const QString &fHeight, const QString &osName,
                              const QString &appearance)
{
    const int width = Strict_Int16(fWidth).value_or(designSize(&LoadedSettings::F_Width));
    const int height = Strict_Int16(fHeight).value_or(designSize(&LoadedSettings::F_Height));
    return QSize(width, Main_Window_Height(osName, appearance, height));
}
