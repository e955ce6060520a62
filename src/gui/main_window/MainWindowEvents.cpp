// Events the main window watches beyond its controls' own: double-clicks that ask to exit, key
// and focus events for the Caps Lock and insert indicators, and menu shortcuts that must win
// over the focused box.
#include "main_window/KIRODA.h"

#include "platform/KeyboardState.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStatusBar>
#include <QToolBar>
#include <QWindow>

// The background, the frames, the "-" labels, every name and octet box, the toolbar and the
// status bar. Not the check boxes.
void KIRODA::installDoubleClickExit()
{
    m_doubleClickSources.clear();
    m_doubleClickSources.insert(centralWidget());
    m_doubleClickSources.insert(Toolbar1);
    m_doubleClickSources.insert(StatusBar1);
    for (QGroupBox *frame : Frame1)
        m_doubleClickSources.insert(frame);
    for (int i = 0; i < SlotCount; ++i) {
        m_doubleClickSources.insert(Text1[i]);
        for (int j = 0; j < OctetCount; ++j)
            m_doubleClickSources.insert(Octet[j][i]);
        for (QLabel *dash : Label1[i])
            m_doubleClickSources.insert(dash);
    }
}

bool KIRODA::isDoubleClickExit(QObject *watched, const QMouseEvent *event) const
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

bool KIRODA::isMenuShortcut(QObject *watched, const QKeyEvent *event) const
{
    if (!watched->isWidgetType() || static_cast<QWidget *>(watched)->window() != this)
        return false;
    const QKeySequence pressed(event->keyCombination());
    for (const QAction *action : m_shortcutActions) {
        if (action->shortcut() == pressed && action->isEnabled())
            return true;
    }
    return false;
}

bool KIRODA::eventFilter(QObject *watched, QEvent *event)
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
                    Form_DblClick();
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
            refreshKeyIndicators();
        }
        break;
    case QEvent::FocusIn:
    case QEvent::WindowActivate:
        // The lock can change while another program has the keyboard.
        if (watched == this ||
            (watched->isWidgetType() && static_cast<QWidget *>(watched)->window() == this))
            refreshKeyIndicators();
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}
