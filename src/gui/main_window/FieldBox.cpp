// The shared behaviour of the roster's text boxes: focus colours, Enter, the input method.
#include "main_window/FieldBox.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>

FieldBox::FieldBox(QWidget *parent) : QLineEdit(parent)
{
    // The window's Edit menu is the one way to cut, copy and paste; the line edit's own context
    // menu (in English, acting on this box instead of the current row) is not offered.
    setContextMenuPolicy(Qt::NoContextMenu);
}

bool Is_Enter_Key(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// White on black while focused; otherwise the box has no palette of its own and shows the black
// on white of its frame's.
void FieldBox::paintFocused(bool focused)
{
    if (!focused) {
        setPalette(QPalette());
        return;
    }
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::black);
    pal.setColor(QPalette::Text, Qt::white);
    setPalette(pal);
}

void FieldBox::shutOffInputMethod()
{
    m_inputMethodShutOff = true;
    // The platform's input method no longer serves this box; inputMethodEvent() refuses what
    // still arrives (an input method that was already composing, say).
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

void FieldBox::focusInEvent(QFocusEvent *event)
{
    paintFocused(true);
    QLineEdit::focusInEvent(event);
}

void FieldBox::focusOutEvent(QFocusEvent *event)
{
    // An open menu leaves the focus where it is (the box keeps its selection, too).
    if (event->reason() != Qt::PopupFocusReason)
        paintFocused(false);
    QLineEdit::focusOutEvent(event);
}

// Enter is swallowed (no character, no line break) and the focus walks on as Tab would, through
// the window's tab chain: from the name to the octets, from octet 6 to the next row's check box.
void FieldBox::keyPressEvent(QKeyEvent *event)
{
    if (Is_Enter_Key(event)) {
        event->accept();
        focusNextChild();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void FieldBox::inputMethodEvent(QInputMethodEvent *event)
{
    if (m_inputMethodShutOff) {
        event->accept(); // taken, and dropped: nothing composed reaches the text
        return;
    }
    QLineEdit::inputMethodEvent(event);
}
