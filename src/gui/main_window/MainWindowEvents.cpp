#include "main_window/MainWindowEvents.h"

#include "platform/KeyboardState.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMouseEvent>

MainWindowEvents::MainWindowEvents(QMainWindow &window, std::function<void()> onDoubleClick,
                                   std::function<void()> onKeys)
    : m_window(window), m_onDoubleClick(std::move(onDoubleClick)), m_onKeys(std::move(onKeys)),
      m_keyboard(Make_Keyboard_State())
{
    qApp->installEventFilter(this);
}

MainWindowEvents::~MainWindowEvents()
{
    qApp->removeEventFilter(this);
}

void MainWindowEvents::setDoubleClickSources(QSet<const QObject *> sources)
{
    m_doubleClickSources = std::move(sources);
}

void MainWindowEvents::setShortcutActions(QList<QAction *> actions)
{
    m_shortcutActions = std::move(actions);
}

bool MainWindowEvents::capsLockOn() const
{
    return m_keyboard->capsLockOn();
}

bool MainWindowEvents::isDoubleClickExit(QObject *watched, const QMouseEvent *event) const
{
    if (event->button() != Qt::LeftButton || !m_doubleClickSources.contains(watched))
        return false;
    // A double-click a check box left alone travels on to its frame; it still is not one of
    // the frame's.
    const QWidget *under = static_cast<QWidget *>(watched)->childAt(event->position().toPoint());
    for (; under && under != watched; under = under->parentWidget()) {
        if (qobject_cast<const QCheckBox *>(under))
            return false;
    }
    return true;
}

bool MainWindowEvents::isMenuShortcut(QObject *watched, const QKeyEvent *event) const
{
    if (!watched->isWidgetType() || static_cast<QWidget *>(watched)->window() != &m_window)
        return false;
    const QKeySequence pressed(event->keyCombination());
    for (const QAction *action : m_shortcutActions) {
        if (action->shortcut() == pressed && action->isEnabled())
            return true;
    }
    return false;
}

bool MainWindowEvents::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonDblClick:
        // Run after the control's own reaction (a box selects the word first), and once even
        // when the event travels from a label on to its frame.
        if (!m_doubleClickQueued && isDoubleClickExit(watched, static_cast<QMouseEvent *>(event))) {
            m_doubleClickQueued = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    m_doubleClickQueued = false;
                    m_onDoubleClick();
                },
                Qt::QueuedConnection);
        }
        break;
    case QEvent::ShortcutOverride:
        // Menu shortcuts are handled before the focused control: a box must not take Ctrl+C
        // and the like for itself. Left unaccepted, the key goes on to the menu's shortcut.
        if (isMenuShortcut(watched, static_cast<QKeyEvent *>(event)))
            return true;
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // Every key reaches its window first, once; the widgets get it from there.
        if (watched->isWindowType()) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (event->type() == QEvent::KeyPress && !key->isAutoRepeat()) {
                m_keyboard->noteKeyPress(key->key());
                if (key->key() == Qt::Key_Insert)
                    m_insertMode = !m_insertMode;
            }
            m_onKeys();
        }
        break;
    case QEvent::FocusIn:
    case QEvent::WindowActivate:
        // The lock can change while another program has the keyboard.
        if (watched == &m_window ||
            (watched->isWidgetType() && static_cast<QWidget *>(watched)->window() == &m_window))
            m_onKeys();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
