// The commands of the main window in one table: the menu item and the toolbar position that run
// each of them. The menu items and the toolbar's click handler both go through it.
#pragma once

#include <QString>

#include <span>

class KIRODA;

struct MainCommand
{
    int button;               // toolbar position (1 to 23); 0 when no button runs it
    const char16_t *menuItem; // objectName of the menu item that runs it
    void (*run)(KIRODA &window);
};

std::span<const MainCommand> Main_Commands();
// The command of a toolbar position; nullptr for separators and positions without a button.
const MainCommand *Command_For_Button(int position);
