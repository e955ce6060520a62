// Loads the window module from the program's real folder and runs it.
#pragma once

// The window program's exit status; 1 with a message on stderr when the module cannot be loaded.
int Run_Window_Module(int argc, char **argv);
