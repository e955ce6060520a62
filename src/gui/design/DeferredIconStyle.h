// The desktop's own style, with the pictures of the toolbar's and the menu bar's overflow
// buttons read when one of them is first drawn. Those buttons show only when a bar is too short
// for its items, yet Qt reads their pictures whenever a bar is made; the first picture read with
// its format left open loads every image-format plug-in (and the JPEG and SVG libraries they
// link). Everything else is the base style's.
#pragma once

#include <QProxyStyle>

class DeferredIconStyle final : public QProxyStyle
{
    Q_OBJECT
public:
    // Over the given style (it is taken over), or the one the desktop (or -style) asks for.
    explicit DeferredIconStyle(QStyle *base = nullptr) : QProxyStyle(base) {}

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};
