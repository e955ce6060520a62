// The computer-name box.
#include "main_window/NameBox.h"

#include "design/TextsAsTyped.h"
#include "main_window/RowDragData.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <limits>

namespace {
// The focus leaves with the window (another window became active) or for a menu (opened by the
// mouse, or from the keyboard, when the menu bar holds the focus meanwhile), and comes back the
// same way, to the box that had it.
bool Comes_Back_By_Itself(const QFocusEvent *event)
{
    return event->reason() == Qt::ActiveWindowFocusReason ||
           event->reason() == Qt::PopupFocusReason || event->reason() == Qt::MenuBarFocusReason;
}
} // namespace

NameBox::NameBox(QWidget *parent) : FieldBox(parent)
{
    setMaxLength(std::numeric_limits<int>::max()); // a name has no length limit
    setMouseTracking(true);                        // the name hints follow the pointer
    setAcceptDrops(true);
    Show_Tooltip_As_Typed(this); // the tooltip shows the name last hovered
    connect(this, &QLineEdit::selectionChanged, this, &NameBox::keepSelection);
    connect(this, &QLineEdit::cursorPositionChanged, this, &NameBox::keepSelection);
}

void NameBox::keepSelection()
{
    // Qt drops the selection of a box that loses the focus; that is not the user's doing.
    if (m_losingFocus)
        return;
    if (hasSelectedText())
        m_kept = Selection{selectionStart(), static_cast<int>(selectedText().size())};
    else
        m_kept = Selection{cursorPosition(), 0};
}

NameBox::Selection NameBox::keptSelection() const
{
    // The text may have been set since (setText moves the caret, which is kept as well); clamp
    // all the same, so a stale selection can never reach past the text.
    const int size = static_cast<int>(text().size());
    const int start = std::clamp(m_kept.start, 0, size);
    return Selection{start, std::clamp(m_kept.length, 0, size - start)};
}

QString NameBox::keptSelectedText() const
{
    const Selection s = keptSelection();
    return text().mid(s.start, s.length);
}

void NameBox::replaceKeptSelection(const QString &replacement)
{
    const Selection s = keptSelection();
    if (s.length > 0)
        setSelection(s.start, s.length);
    else
        setCursorPosition(s.start);
    insert(replacement); // one undoable edit, like typing over the selection
}

// The window's first activation focuses the box the window opened with: that is a move of the
// program's, so it counts; only a return to the box that lost the focus to the window does not.
void NameBox::focusInEvent(QFocusEvent *event)
{
    const bool returned = m_focusWillReturn && Comes_Back_By_Itself(event);
    m_focusWillReturn = false;
    if (!returned)
        emit gotFocus();
    FieldBox::focusInEvent(event);
}

void NameBox::focusOutEvent(QFocusEvent *event)
{
    m_focusWillReturn = Comes_Back_By_Itself(event);
    keepSelection();
    m_losingFocus = true;
    FieldBox::focusOutEvent(event);
    m_losingFocus = false;
}

// After its first key the box takes no composed input any more.
void NameBox::keyPressEvent(QKeyEvent *event)
{
    FieldBox::keyPressEvent(event);
    if (!inputMethodShutOff())
        shutOffInputMethod();
}

// Every press, of any button, starts a drag of this row at once, so the mouse never selects
// text here; a left press still puts the caret where it was pressed, as in any box. The
// platform has given the box the focus already.
void NameBox::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() == Qt::LeftButton)
        setCursorPosition(cursorPositionAt(event->position().toPoint()));
    Tag = text();
    emit pressed();
}

void NameBox::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() == Qt::NoButton)
        emit hovered();
    FieldBox::mouseMoveEvent(event);
}

// Only rows are dropped here; text dragged from another program is not taken (the boxes are
// filled by typing, pasting, the deletes and the row copy alone).
void NameBox::dragEnterEvent(QDragEnterEvent *event)
{
    if (Is_Row_Drag(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void NameBox::dragMoveEvent(QDragMoveEvent *event)
{
    if (!Is_Row_Drag(event->mimeData())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    emit rowDraggedOver();
}

void NameBox::dropEvent(QDropEvent *event)
{
    const std::optional<int> row = Row_Of_Drag(event->mimeData(), window());
    if (!row) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    emit rowDropped(*row);
}
