// What a screen reader calls the 240 controls of the roster rows: the group, the row within it
// and the part, "営業部 3 行目 MAC アドレス 第 2 オクテット", so that no two are alike.
#pragma once

#include "settings/LoadedSettings.h"

class HostRoster;
class RosterRows;

// Names every check box, name box and octet box after the roster's group names: at the load and
// after the settings dialog saved new names. A group is called
// by its name; an empty name, and a name that another group has too, get the group's number
// ("第 2 グループ"), so that the names stay different.
void Name_Roster_Controls(const RosterRows &rows, const HostRoster &roster);

// The descriptions readers give after the name: the tooltips the boxes are made with. The name
// boxes' tooltips later follow the pointer (the name hint, a copy of the box's own text, which a
// reader says anyway), so this runs once, when the rows are made.
void Describe_Roster_Controls(const RosterRows &rows);
