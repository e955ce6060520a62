// Which windows of the program a test left open: cleanup() of the window tests asks this.
#pragma once

#include <QStringList>

// The object names of the visible top-level windows, once the windows the test let go of (a
// deleteLater, a close of a window that deletes itself) are deleted, so that none of them lives on
// into the next test. A tooltip that a mouse move or click left showing is no window of the
// program.
QStringList Open_Windows();
