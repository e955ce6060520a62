/*
 * Flushes the pending deferred deletions first, then lists the visible top-level widgets; one
 * without an object name gives an empty entry.
 */
#include "support/OpenWindows.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

QStringList Open_Windows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList open;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const QWidget *w : windows) {
        if (w->isVisible() && !w->inherits("QTipLabel"))
            open.append(w->objectName());
    }
    return open;
}
