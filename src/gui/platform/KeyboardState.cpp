#include "platform/KeyboardState.h"

#include <QGuiApplication>

#ifdef KIRODA_HAVE_X11
// X11 defines macros (KeyPress, None, Bool...) that clash with Qt names: included last.
#include <X11/XKBlib.h>
#endif

void TrackedKeyboardState::noteKeyPress(int key)
{
    if (key == Qt::Key_CapsLock)
        m_capsLock = !m_capsLock;
}

#ifdef KIRODA_HAVE_X11
namespace {
// Asks the X server for the locked modifiers of the core keyboard each time: the lock can be
// changed while another program has the focus, so nothing is cached.
class XkbKeyboardState final : public KeyboardState
{
public:
    explicit XkbKeyboardState(Display *display) : m_display(display) {}
    bool capsLockOn() const override
    {
        XkbStateRec state{};
        if (XkbGetState(m_display, XkbUseCoreKbd, &state) != Success)
            return false;
        return (state.locked_mods & LockMask) != 0;
    }

private:
    Display *m_display;
};
} // namespace
#endif

std::unique_ptr<KeyboardState> Make_Keyboard_State()
{
#ifdef KIRODA_HAVE_X11
    if (auto *x11 =
            qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr) {
        if (Display *display = x11->display())
            return std::make_unique<XkbKeyboardState>(display);
    }
#endif
    return std::make_unique<TrackedKeyboardState>();
}
