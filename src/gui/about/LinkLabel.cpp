#include "about/LinkLabel.h"

#include "accessibility/AccessibleFactory.h"
#include "accessibility/ShownTextAccessible.h"

#include <QMouseEvent>

namespace {
class LinkLabelAccessible final : public ShownTextAccessible
{
public:
    explicit LinkLabelAccessible(LinkLabel *label) : ShownTextAccessible(label, QAccessible::Link)
    {}

    QAccessible::State state() const override
    {
        QAccessible::State state = ShownTextAccessible::state();
        state.linked = true;
        return state;
    }
    QStringList actionNames() const override
    {
        return ShownTextAccessible::actionNames() << pressAction();
    }
    void doAction(const QString &actionName) override
    {
        if (actionName == pressAction())
            label()->follow();
        else
            ShownTextAccessible::doAction(actionName);
    }

protected:
    QString shownText() const override { return label()->text(); }

private:
    LinkLabel *label() const { return static_cast<LinkLabel *>(widget()); }
};
} // namespace

LinkLabel::LinkLabel(int index, const QString &text, QWidget *parent)
    : QLabel(text, parent), m_index(index)
{
    Install_Accessible_Interface<LinkLabelAccessible, LinkLabel>();
    setObjectName(QStringLiteral("Label1(%1)").arg(index));
    setTextFormat(Qt::PlainText); // an address is shown as it is, never as markup
    setMouseTracking(true);       // moves without a button pressed light the link up
    setCursor(Qt::PointingHandCursor);
}

void LinkLabel::setColour(const QColor &colour)
{
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, colour);
    setPalette(pal);
}

QColor LinkLabel::colour() const
{
    return palette().color(QPalette::WindowText);
}

// The events are accepted so that they do not travel on to the box, whose own mouse-move
// handler would take them for a move over the background.
void LinkLabel::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    emit mouseMoved(m_index);
}

void LinkLabel::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    m_pressed = event->button() == Qt::LeftButton;
}

// A click is a left press and release on the label, as for a button.
void LinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    const bool click = m_pressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click)
        follow();
}
