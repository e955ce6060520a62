// Window measures of the design are in twips (1/1440 inch); the screen is in pixels.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace Twips {
// Twips per pixel at the given logical resolution (15 at 96 dpi).
double perPixel(double dpi);
// The primary screen's logical resolution, 96 where there is no screen.
double screenDpi();

int toPixels(int twips, double dpi = screenDpi());
int fromPixels(int pixels, double dpi = screenDpi());
QRect rect(int left, int top, int width, int height, double dpi = screenDpi());
QSize size(int width, int height, double dpi = screenDpi());
QPoint point(int x, int y, double dpi = screenDpi());

// The available screen size in twips (used to centre windows).
QSize screenSize();
} // namespace Twips
