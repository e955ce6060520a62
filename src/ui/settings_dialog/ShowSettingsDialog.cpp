/*
 * Show_Settings_Dialog returns at once and leaves its two arguments alone.
 */
#include "ui/WindowOpeners.h"

void Show_Settings_Dialog(MainWindowLink &, const AppContext &)
{
}
