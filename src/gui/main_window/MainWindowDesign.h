// The measures of the main window's design, in twips. Frame positions count from the top of
// the client area (the toolbar's top edge); row positions count from their frame.
#pragma once

#include "design/DesignColours.h"

#include <array>

namespace MainDesign {
using DesignColour::Grey;

// The client area: toolbar, frames and status bar (the menu bar stands above it).
inline constexpr int ClientWidth = 10905;
inline constexpr int ClientHeight = 8175;
inline constexpr int ToolbarHeight = 360;
inline constexpr int StatusBarHeight = 300;

// The stored window size (F_Width x F_Height, 10995 x 8955 by default) is the outer size on the
// system the window was designed on: the client area plus 90 twips of border across and 780 of
// border, title and menu bar down. Here the frame belongs to the window manager, so the stored
// size less these allowances is the client area.
inline constexpr int FrameAllowanceWidth = 90;
inline constexpr int FrameAllowanceHeight = 780;

// Group frames Frame1(0..2).
inline constexpr std::array<int, 3> FrameLeft{150, 3670, 7200};
inline constexpr std::array<int, 3> FrameWidth{3555, 3555, 3525};
inline constexpr int FrameTop = 480;
inline constexpr int FrameHeight = 7215;

// Rows within a frame, row k at + k * RowPitch.
inline constexpr int RowPitch = 675;
inline constexpr int CheckLeft = 240, CheckTop = 320, CheckWidth = 225, CheckHeight = 345;
inline constexpr int NameLeft = 540, NameTop = 345, NameWidth = 2745, NameHeight = 285;
inline constexpr int OctetTop = 615, OctetWidth = 345, OctetHeight = 285;
inline constexpr std::array<int, 6> OctetLeft{540, 1020, 1500, 1980, 2460, 2940};
inline constexpr std::array<int, 5> DashLeft{900, 1380, 1860, 2340, 2820};
inline constexpr int DashWidth = 105, DashHeight = 285;

// Status bar panels 1 to 5.
inline constexpr std::array<int, 5> PanelWidth{7200, 700, 700, 1100, 1100};
} // namespace MainDesign
