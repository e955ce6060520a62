/*
 * Show_About_Box returns at once and leaves its two arguments alone.
 */
#include "ui/WindowOpeners.h"

void Show_About_Box(QWidget *, const AppContext &)
{
}
