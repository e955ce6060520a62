/*
 * Presents an up-down spinner to Qt's accessibility layer as a spin box whose two children are the
 * arrow buttons, although the arrows have no widgets. The spinner's interface makes each arrow's
 * interface on first request, registers it with QAccessible and keeps only its id, which its
 * destructor uses to delete it. Actions on the spinner or on an arrow end in stepBy, and a value
 * set by a reader ends in setValue, so the widget itself keeps the range.
 */
#include "settings_dialog/UpDownSpinnerAccessible.h"

#include "accessibility/AccessibleFactory.h"
#include "settings_dialog/UpDownSpinner.h"

#include <QAccessibleWidget>
#include <QPointer>

#include <array>

namespace {
const QString IncreaseText = QStringLiteral("増やす");
const QString DecreaseText = QStringLiteral("減らす");

// An empty result means the name is not a step action; the callers then fall back to
// QAccessibleWidget's own text.
QString localizedStep(const QString &actionName)
{
    if (actionName == QAccessibleActionInterface::increaseAction())
        return IncreaseText;
    if (actionName == QAccessibleActionInterface::decreaseAction())
        return DecreaseText;
    return {};
}

// One arrow: a button without a widget of its own. Pressing it steps the spinner once, as a
// click on the arrow does.
class SpinnerArrowAccessible final : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    SpinnerArrowAccessible(UpDownSpinner *spinner, UpDownSpinner::Arrow arrow)
        : m_spinner(spinner), m_arrow(arrow)
    {}

    // The QPointer turns null when the widget is destroyed, so an arrow interface still registered
    // at that moment reports itself invalid instead of using a dangling pointer.
    bool isValid() const override { return !m_spinner.isNull(); }
    // No object: the spinner's own interface stands for the widget.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override
    {
        // The handle is taken from the top-level window, since a child widget usually has no
        // native window of its own.
        return m_spinner ? m_spinner->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_spinner.data());
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return {};
        // The prefix is the spinner's accessible name, fetched through the parent interface at
        // each call, so a later renaming shows up here too. With no name, the step word stands
        // alone.
        const QAccessibleInterface *spinner = parent();
        const QString value = spinner ? spinner->text(QAccessible::Name) : QString();
        const QString step = m_arrow == UpDownSpinner::Arrow::Up ? IncreaseText : DecreaseText;
        return value.isEmpty() ? step : value + QLatin1Char(' ') + step;
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        if (!m_spinner)
            return {};
        // arrowRect is in widget coordinates while accessibility wants screen coordinates. Moving
        // the top-left corner is enough, as the size stays the same.
        const QRect local = m_spinner->arrowRect(m_arrow);
        return QRect(m_spinner->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override { return QAccessible::PushButton; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!m_spinner)
            return state;
        state.disabled = !m_spinner->isEnabled();
        state.invisible = !m_spinner->isVisible();
        state.pressed = m_spinner->pressedArrow() == m_arrow;
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast has to come before the conversion to void*: with two base classes the action
        // part has its own address, and Qt turns the pointer straight back into that type.
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        return nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    QString localizedActionName(const QString &actionName) const override
    {
        if (actionName != pressAction())
            return {};
        return m_arrow == UpDownSpinner::Arrow::Up ? IncreaseText : DecreaseText;
    }
    // What the desktop's bridge hands readers with the action.
    QString localizedActionDescription(const QString &actionName) const override
    {
        return localizedActionName(actionName);
    }
    void doAction(const QString &actionName) override
    {
        // A call from a reader does not pass through mouse or key events, which Qt withholds from
        // a disabled widget, so the enabled state is tested here.
        if (actionName == pressAction() && m_spinner && m_spinner->isEnabled())
            m_spinner->stepBy(m_arrow == UpDownSpinner::Arrow::Up ? 1 : -1);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QPointer<UpDownSpinner> m_spinner;
    UpDownSpinner::Arrow m_arrow;
};

class UpDownSpinnerAccessible final : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit UpDownSpinnerAccessible(UpDownSpinner *spinner)
        : QAccessibleWidget(spinner, QAccessible::SpinBox)
    {}
    // The arrows are registered by id and no widget owns them, so they are deleted here through
    // QAccessible. An id of 0 belongs to an arrow that was never asked for.
    ~UpDownSpinnerAccessible() override
    {
        for (const QAccessible::Id id : m_arrowIds) {
            if (id)
                QAccessible::deleteAccessibleInterface(id);
        }
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return QString::number(spinner()->value());
        return QAccessibleWidget::text(t);
    }

    int childCount() const override { return static_cast<int>(m_arrowIds.size()); }
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        // A reference, so that the id assigned below is stored in the array and later calls return
        // the same interface.
        QAccessible::Id &id = m_arrowIds[index];
        if (!id) {
            // Index 0 is the up arrow and index 1 the down arrow.
            const auto arrow = index == 0 ? UpDownSpinner::Arrow::Up : UpDownSpinner::Arrow::Down;
            id = QAccessible::registerAccessibleInterface(
                new SpinnerArrowAccessible(spinner(), arrow));
        }
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        for (int index = 0; index < childCount(); ++index) {
            // Looks only at arrows already made; one that does not exist yet cannot be the child
            // passed in.
            if (m_arrowIds[index] && QAccessible::accessibleInterface(m_arrowIds[index]) == child)
                return index;
        }
        return -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        for (int index = 0; index < childCount(); ++index) {
            // Going through child() makes the arrows if needed, and their rect() is in screen
            // coordinates like x and y. A point on the spinner but outside both arrows gives null.
            QAccessibleInterface *arrow = child(index);
            if (arrow && arrow->rect().contains(x, y))
                return arrow;
        }
        return nullptr;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The value: what the label beside the spinner shows, as a number.
    QVariant currentValue() const override { return spinner()->value(); }
    // A variant that does not convert to a number counts as 0; setValue then holds the result
    // within the range.
    void setCurrentValue(const QVariant &value) override { spinner()->setValue(value.toInt()); }
    QVariant maximumValue() const override { return spinner()->maximum(); }
    QVariant minimumValue() const override { return spinner()->minimum(); }
    QVariant minimumStepSize() const override { return 1; }

    QStringList actionNames() const override
    {
        return QAccessibleWidget::actionNames() << increaseAction() << decreaseAction();
    }
    QString localizedActionName(const QString &actionName) const override
    {
        const QString step = localizedStep(actionName);
        return step.isEmpty() ? QAccessibleWidget::localizedActionName(actionName) : step;
    }
    QString localizedActionDescription(const QString &actionName) const override
    {
        const QString step = localizedStep(actionName);
        return step.isEmpty() ? QAccessibleWidget::localizedActionDescription(actionName) : step;
    }
    void doAction(const QString &actionName) override
    {
        if (actionName == increaseAction())
            spinner()->stepBy(1);
        else if (actionName == decreaseAction())
            spinner()->stepBy(-1);
        else
            QAccessibleWidget::doAction(actionName);
    }

private:
    // The constructor accepts nothing but an UpDownSpinner, which is what the downcast relies on.
    UpDownSpinner *spinner() const { return static_cast<UpDownSpinner *>(widget()); }

    // Mutable because child() is const yet fills it. The braces set both ids to 0, the mark for
    // "not made".
    mutable std::array<QAccessible::Id, 2> m_arrowIds{}; // made when first asked for
};
} // namespace

void Install_Up_Down_Spinner_Accessible()
{
    // The interface class is local to this file, so the template has to be instantiated here.
    Install_Accessible_Interface<UpDownSpinnerAccessible, UpDownSpinner>();
}
