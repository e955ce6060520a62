// The blinking caret of the focused text box, as a desktop keeps it: it blinks at the desktop's
// rate while the user works and stays steady once nothing has happened for a while (GNOME's
// caret does so after ten seconds). An idle program then has no timer of a caret waking it twice
// a second for as long as it runs; a key, a click or the focus moving makes it blink again.
#pragma once

#include <QObject>
#include <QTimer>

class CaretBlink final : public QObject
{
    Q_OBJECT
public:
    static constexpr int DefaultTimeoutMs = 10000;

    // Watches the application's input from now on; the caret blinks at the desktop's rate now.
    explicit CaretBlink(int timeoutMs = DefaultTimeoutMs, QObject *parent = nullptr);
    ~CaretBlink() override;

    // Whether the caret blinks at this moment.
    bool blinking() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void blink();
    void stayStill();

    int m_flashTime; // the desktop's, as the program started (0: the desktop wants no blinking)
    QTimer m_timeout;
};
