// The computer-name box of a roster row (Text1): any text of any length; the selection it keeps
// while another control has the focus (for cut, copy and paste from the menu); its Tag; and its
// part in drag-and-drop, as source (every mouse press) and as the only drop target.
#pragma once

#include "main_window/FieldBox.h"

class NameBox : public FieldBox
{
    Q_OBJECT
public:
    // A selection of the box: start and length in characters; length 0 is the caret alone.
    struct Selection
    {
        int start = 0;
        int length = 0;
    };

    explicit NameBox(QWidget *parent = nullptr);

    // The copy of the text taken at the last mouse press on the box; a drop copies this name.
    QString Tag;

    // The selection as the user left it, also after the box lost the focus (Qt clears it then).
    Selection keptSelection() const;
    QString keptSelectedText() const;
    // Replaces the kept selection by text (the empty text removes it), as typing over it would;
    // the caret then stands after the new text.
    void replaceKeptSelection(const QString &text);

signals:
    // The user or the program moved the focus here. Not when the focus only comes back to the box
    // that had it: its window is active again (after a box, a dialog, another program) or a menu
    // closed.
    void gotFocus();
    void hovered();        // the pointer moved over the box (no drag under way)
    void pressed();        // a mouse press, after the Tag was taken: a drag of this row begins
    void rowDraggedOver(); // one of our rows is dragged over the box
    void rowDropped(int sourceRow);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void keepSelection();

    Selection m_kept;
    bool m_losingFocus = false;
    bool m_focusWillReturn = false; // the window or an open menu took the focus from the box
};
