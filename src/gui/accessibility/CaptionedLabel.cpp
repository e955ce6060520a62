#include "accessibility/CaptionedLabel.h"

#include "accessibility/AccessibleFactory.h"
#include "accessibility/ReaderTexts.h"
#include "accessibility/ShownTextAccessible.h"

namespace {
class CaptionedLabelAccessible final : public ShownTextAccessible
{
public:
    explicit CaptionedLabelAccessible(CaptionedLabel *label)
        : ShownTextAccessible(label, QAccessible::StaticText)
    {}

protected:
    // Asked afresh each time, so it always tells the text shown now; QLabel::setText tells an
    // active reader that the name changed.
    QString shownText() const override
    {
        const auto *label = static_cast<const CaptionedLabel *>(widget());
        const QString value = Spoken_Text(label->text());
        if (label->readerCaption().isEmpty())
            return value;
        if (value.isEmpty())
            return label->readerCaption();
        return label->readerCaption() + QStringLiteral("、") + value;
    }
};
} // namespace

CaptionedLabel::CaptionedLabel(QWidget *parent) : QLabel(parent)
{
    Install_Accessible_Interface<CaptionedLabelAccessible, CaptionedLabel>();
}
