#include "main_window/GroupFrameAccessible.h"

#include "accessibility/AccessibleFactory.h"
#include "accessibility/ReaderTexts.h"
#include "accessibility/ShownTextAccessible.h"
#include "main_window/GroupFrame.h"

#include <QLabel>

namespace {
class GroupFrameAccessible final : public ShownTextAccessible
{
public:
    explicit GroupFrameAccessible(GroupFrame *frame)
        : ShownTextAccessible(frame, QAccessible::Grouping)
    {}

    int childCount() const override { return static_cast<int>(spokenChildren().size()); }

    QAccessibleInterface *child(int index) const override
    {
        const QList<QWidget *> children = spokenChildren();
        if (index < 0 || index >= children.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(children.at(index));
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child || !child->object() || !child->object()->isWidgetType())
            return -1;
        return static_cast<int>(spokenChildren().indexOf(static_cast<QWidget *>(child->object())));
    }

protected:
    QString shownText() const override
    {
        return Spoken_Text(static_cast<const GroupFrame *>(widget())->title());
    }

private:
    // The child widgets as Qt lists them, less the labels: in a roster frame every label is a
    // "-" between two octet boxes.
    QList<QWidget *> spokenChildren() const
    {
        QList<QWidget *> children;
        for (QObject *object : widget()->children()) {
            auto *child = qobject_cast<QWidget *>(object);
            if (child && !child->isWindow() && !qobject_cast<QLabel *>(child))
                children.append(child);
        }
        return children;
    }
};
} // namespace

void Install_Group_Frame_Accessible()
{
    Install_Accessible_Interface<GroupFrameAccessible, GroupFrame>();
}
