// The group (0 .. 2) whose date label the calendar dialog fills; set by the settings dialog
// just before it opens the calendar.
#pragma once

#include <QtGlobal>

extern qint16 Calendar_Group;
