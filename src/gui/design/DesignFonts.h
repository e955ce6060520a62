// The type faces of the design, mapped to the Japanese fonts this system has.
#pragma once

#include <QFont>

enum class DesignFace
{
    FixedGothic,        // fixed-pitch sans-serif (ＭＳ ゴシック)
    ProportionalGothic, // proportional sans-serif (ＭＳ Ｐゴシック)
    UiGothic,           // user-interface sans-serif (MS UI Gothic)
    Serif,              // serif (ＭＳ 明朝)
};

// A font of the face at the given point size (fractional sizes such as 11.25 are kept).
QFont Design_Font(DesignFace face, double pointSize, bool bold = false, bool underline = false);
// The family that stands for the face, the first installed of its candidates.
QString Design_Family(DesignFace face);
