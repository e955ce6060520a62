// Hands a widget class of the program to screen readers through an interface of its own: the
// interface is made for every widget of that class the first time a reader (or a test) asks.
#pragma once

#include <QAccessible>
#include <QLatin1StringView>

// Installs, once per process, the factory that gives each Widget the accessible Interface
// (constructed from the Widget's pointer). The widget's constructor calls this, so the interface
// is there whichever window or test makes the widget. Qt asks the factories with the most derived
// class name first, so a subclass of Widget gets Interface too unless it has one of its own.
template <typename Interface, typename Widget> void Install_Accessible_Interface()
{
    static const bool installed = [] {
        QAccessible::installFactory(
            [](const QString &className, QObject *object) -> QAccessibleInterface * {
                if (className != QLatin1StringView(Widget::staticMetaObject.className()))
                    return nullptr;
                auto *widget = qobject_cast<Widget *>(object);
                return widget ? new Interface(widget) : nullptr;
            });
        return true;
    }();
    (void)installed;
}
