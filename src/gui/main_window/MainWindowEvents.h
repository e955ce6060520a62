// Events of the main window beyond its controls' own: double-clicks that ask to exit, menu
// shortcuts that must win over the focused box, and the key and focus events behind the Caps Lock
// and insert indicators. One filter on the application, so that every key reaches it once.
#pragma once

#include <QList>
#include <QObject>
#include <QSet>

#include <functional>
#include <memory>

class KeyboardState;
class QAction;
class QKeyEvent;
class QMainWindow;
class QMouseEvent;

class MainWindowEvents final : public QObject
{
    Q_OBJECT
public:
    // onDoubleClick runs, after the control's own reaction, for a double-click on one of the
    // sources; onKeys whenever the lock or insert state may have changed.
    MainWindowEvents(QMainWindow &window, std::function<void()> onDoubleClick,
                     std::function<void()> onKeys);
    ~MainWindowEvents() override;

    // The controls whose double-click is the window's (not the check boxes).
    void setDoubleClickSources(QSet<const QObject *> sources);
    void setShortcutActions(QList<QAction *> actions);

    bool capsLockOn() const;
    // Whether the Insert key has the program in insert mode (it starts in insert mode).
    bool insertMode() const { return m_insertMode; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isDoubleClickExit(QObject *watched, const QMouseEvent *event) const;
    bool isMenuShortcut(QObject *watched, const QKeyEvent *event) const;

    QMainWindow &m_window;
    std::function<void()> m_onDoubleClick;
    std::function<void()> m_onKeys;
    std::unique_ptr<KeyboardState> m_keyboard;
    QSet<const QObject *> m_doubleClickSources;
    QList<QAction *> m_shortcutActions;
    bool m_doubleClickQueued = false;
    bool m_insertMode = true;
};
