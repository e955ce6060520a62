// The command line's start: main() asks whether the arguments are a command (anything but
// Qt's own window options) and runs it here, headless, before anything of a window is loaded.
#pragma once

// True when an argument other than Qt's window options (GuiOptions.h) is given.
bool Is_Command_Line(int argc, const char *const *argv);

// Parses and runs the command on a QCoreApplication; returns the exit status (ExitStatus.h).
// It needs no display, takes no lock and writes no file.
int Run_Command_Line(int argc, char **argv);
