/*
 * Converts lengths between the design's twips and screen pixels, rounding to the nearest whole
 * unit; rectangles, sizes and points convert each number on its own.
 */
#include "design/Twips.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace Twips {
double perPixel(double dpi)
{
    return 1440.0 / (dpi > 0 ? dpi : 96.0);
}

double screenDpi()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        return screen->logicalDotsPerInch();
    return 96.0;
}

int toPixels(int twips, double dpi)
{
    return static_cast<int>(std::lround(twips / perPixel(dpi)));
}

int fromPixels(int pixels, double dpi)
{
    return static_cast<int>(std::lround(pixels * perPixel(dpi)));
}

QRect rect(int left, int top, int width, int height, double dpi)
{
    // Position and width round apart: at 96 dpi, left 8 and width 8 give 1 pixel each, though 16
    // twips together also give 1.
    return QRect(toPixels(left, dpi), toPixels(top, dpi), toPixels(width, dpi),
                 toPixels(height, dpi));
}

QSize size(int width, int height, double dpi)
{
    return QSize(toPixels(width, dpi), toPixels(height, dpi));
}

QPoint point(int x, int y, double dpi)
{
    return QPoint(toPixels(x, dpi), toPixels(y, dpi));
}

QSize screenSize()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a screen the result is 15360 x 11520 twips: 1024 x 768 pixels times 15.
    const QSize pixels = screen ? screen->geometry().size() : QSize(1024, 768);
    const double dpi = screenDpi();
    return QSize(fromPixels(pixels.width(), dpi), fromPixels(pixels.height(), dpi));
}
} // namespace Twips
