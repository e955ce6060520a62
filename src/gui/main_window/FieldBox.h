// What the name box and the octet boxes of a roster row have in common: white on black while
// focused, black on white otherwise; Enter moves on to the next control of the window's tab order;
// and the input method, once shut off for a box, lets no composed text into it.
#pragma once

#include <QLineEdit>

class FieldBox : public QLineEdit
{
    Q_OBJECT
public:
    explicit FieldBox(QWidget *parent = nullptr);

    // Whether composed (input-method) text is refused by this box from now on.
    bool inputMethodShutOff() const { return m_inputMethodShutOff; }

protected:
    // There is no way back: the box refuses composed text until the program ends.
    void shutOffInputMethod();

    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    void paintFocused(bool focused);

    bool m_inputMethodShutOff = false;
};

// Enter (either key) as the fields see it: the key that moves on.
bool Is_Enter_Key(const QKeyEvent *event);
