/*
 * Show_Network_Info returns at once and leaves its two arguments alone.
 */
#include "ui/WindowOpeners.h"

void Show_Network_Info(QWidget *, const AppContext &)
{
}
