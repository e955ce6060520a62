// Chores every window of the program does the same way: centring itself, the design's grey
// behind its controls, and the row of push buttons along its bottom.
#pragma once

#include <QString>
#include <Qt>

#include <array>
#include <functional>
#include <span>

class QPushButton;
class QWidget;

// What a window is centred on: the whole screen, or the screen less the desktop's panels.
enum class CentreOn
{
    Screen,
    WorkArea,
};

// Moves the window so that its frame stands in the middle of the screen of its parent (the
// primary screen when it has none).
void Centre_Window(QWidget *window, CentreOn area);

// The frame of the design's fixed-size modal dialogs: a title and a close button, no other.
inline constexpr Qt::WindowFlags FixedDialogFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
    Qt::MSWindowsFixedSizeDialogHint;

// The design's grey (128, 128, 128) behind the widget and its children.
void Paint_Grey_Background(QWidget *widget);

// One button of a window's button row: its caption, tooltip, left edge and width in twips.
struct ButtonDesign
{
    const char16_t *caption;
    const char16_t *toolTip;
    int left;
    int width = 1300;
};

// The buttons Command1(0), Command1(1)... of the design, 300 twips high at top (1300 wide unless
// a design says otherwise), in 9-point user-interface type; a click on button i runs onClick(i).
void Make_Button_Row(QWidget *parent, std::span<const ButtonDesign> designs, int top,
                     std::span<QPushButton *> buttons, const std::function<void(int)> &onClick);
