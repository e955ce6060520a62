#include "support/OpenWindows.h"

#include <QApplication>
#include <QWidget>

QStringList Open_Windows()
{
    QStringList open;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const QWidget *w : windows) {
        if (w->isVisible() && !w->inherits("QTipLabel"))
            open.append(w->objectName());
    }
    return open;
}
