// The accessible interface of a widget that shows a text of its own: readers hear what it shows,
// unless the widget was given an accessible name.
#pragma once

#include <QAccessibleWidget>
#include <QWidget>

class ShownTextAccessible : public QAccessibleWidget
{
public:
    using QAccessibleWidget::QAccessibleWidget;

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return shownText();
        return QAccessibleWidget::text(t);
    }

protected:
    // What the widget shows, as a reader is to say it.
    virtual QString shownText() const = 0;
};
