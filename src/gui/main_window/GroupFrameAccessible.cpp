#include "main_window/GroupFrameAccessible.h"

#include "accessibility/AccessibleFactory.h"
#include "accessibility/ReaderTexts.h"
#include "accessibility/ShownTextAccessible.h"
#include "main_window/GroupFrame.h"

namespace {
// The frame's children are its rows' controls as Qt lists them; the dashes it paints are no
// widgets, so a reader never meets them.
class GroupFrameAccessible final : public ShownTextAccessible
{
public:
    explicit GroupFrameAccessible(GroupFrame *frame)
        : ShownTextAccessible(frame, QAccessible::Grouping)
    {}

protected:
    QString shownText() const override
    {
        return Spoken_Text(static_cast<const GroupFrame *>(widget())->title());
    }
};
} // namespace

void Install_Group_Frame_Accessible()
{
    Install_Accessible_Interface<GroupFrameAccessible, GroupFrame>();
}
