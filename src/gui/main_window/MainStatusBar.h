// The status bar StatusBar1: panel 1 the hint text (the name under the pointer), 2 the Caps Lock
// indicator, 3 the insert-mode indicator, 4 today's date and 5 the time.
#pragma once

#include <QStatusBar>

#include <array>

class QLabel;

class MainStatusBar final : public QStatusBar
{
    Q_OBJECT
public:
    static constexpr int PanelCount = 5; // panels 1 to 5

    explicit MainStatusBar(QWidget *parent);

    // Panel 1 to 5, nullptr outside that range.
    QLabel *panel(int number) const;

    void showHint(const QString &text);
    void showKeys(bool capsLock, bool insertMode);
    // Today_String and Now_Time_String.
    void showDateTime();

protected:
    void changeEvent(QEvent *event) override;

private:
    void showInPanel(int number, const QString &text);
    // Panels 2 to 5 at their design widths, or wider where the desktop's font does not fit their
    // text in them; panel 1 gives up the room they take, so the strip keeps its width.
    void fitPanels();

    std::array<QLabel *, PanelCount + 1> m_panels{}; // index = panel number
};
