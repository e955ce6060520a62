// The window program as a module of its own (kiroda-window.so beside the program): main()
// loads it only for a start without a command, so that the command line runs on Qt Core alone
// and never maps the GUI libraries.
#pragma once

namespace WindowModule {
// Its file in the program's folder (the build names it: KIRODA_WINDOW_MODULE_FILE).
inline constexpr char FileName[] = KIRODA_WINDOW_MODULE_FILE;

// The one function it exports, by this name: the whole window program (QApplication, the
// program's identity and look, Program_Start, the event loop) on main()'s arguments. Returns the
// exit status.
inline constexpr char RunnerName[] = "Kiroda_Run_Window";
using Runner = int (*)(int *argc, char **argv);
} // namespace WindowModule
