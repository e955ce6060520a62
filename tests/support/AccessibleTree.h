// The program's windows as a screen reader sees them, asked through QAccessible as the desktop's
// accessibility bridge asks: the tree below a window, the controls a keyboard user reaches, and
// the names readers would give them.
#pragma once

#include <QAccessible>
#include <QList>
#include <QStringList>

class QWidget;

// The name a reader gives the object ("" when it has no interface).
QString Reader_Name(QObject *object);

// Every interface below root, depth first in the order the bridge hands them out.
QList<QAccessibleInterface *> Accessible_Descendants(QAccessibleInterface *root);

// The controls of the shown window a keyboard user can move to: focusable, shown, and taking
// the focus themselves (not through a focus proxy).
QList<QAccessibleInterface *> Reachable_Controls(QWidget *window);

// The reachable controls without a name, each as "objectName (role)".
QStringList Unnamed_Reachable_Controls(QWidget *window);
