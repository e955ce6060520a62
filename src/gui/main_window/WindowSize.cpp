#include "main_window/WindowSize.h"

#include "settings/NumericValue.h"

#include <cmath>

namespace {
constexpr qint16 DefaultWidth = 10995;
constexpr qint16 DefaultHeight = 8955;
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
    return static_cast<int>(std::lround(height));
}

QSize Main_Window_Outer_Twips(const QString &fWidth, const QString &fHeight, const QString &osName,
                              const QString &appearance)
{
    const int width = Strict_Int16(fWidth).value_or(DefaultWidth);
    const int height = Strict_Int16(fHeight).value_or(DefaultHeight);
    return QSize(width, Main_Window_Height(osName, appearance, height));
}
