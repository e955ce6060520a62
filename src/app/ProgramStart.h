// The entry routine: reads the settings, shows the splash and then the main window.
#pragma once

#include "AppContext.h"

class KIRODA;

// Runs once, from main(), after the QApplication exists. Returns when the main window is shown;
// the event loop then keeps the program running while one of its windows is open. False when
// another program runs on the same settings file: it was brought to the front (or, where it
// could not be reached, the user was told what holds the file), and this one ends.
bool Program_Start();

// The same start, on the given context (tests pass doubles). Returns the main window shown.
KIRODA *Program_Start(const AppContext &context);
