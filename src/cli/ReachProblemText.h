// What is wrong with the text of one setting of a computer's reach (WakeReachText.h), in the
// command line's words: for a bad value of --to, --port and the others, and for a stored
// setting that does not read. Never quotes a password.
#pragma once

#include "wake/WakeReachText.h"

#include <QString>

QString Reach_Problem_Text(ReachProblem problem);
