// The lock-key state behind the status bar's Caps Lock indicator. On X11 the X server is asked
// (XKB); where that cannot be done the state is followed from the Caps Lock presses the program
// receives, which is also what tests drive.
#pragma once

#include <memory>

class KeyboardState
{
public:
    virtual ~KeyboardState() = default;
    virtual bool capsLockOn() const = 0;
    // Told of every key press that reaches one of the program's windows.
    virtual void noteKeyPress(int key) { static_cast<void>(key); }
};

// Follows the Caps Lock presses the program sees; starts with Caps Lock off.
class TrackedKeyboardState final : public KeyboardState
{
public:
    bool capsLockOn() const override { return m_capsLock; }
    void noteKeyPress(int key) override;

private:
    bool m_capsLock = false;
};

// The keyboard state of the platform the program runs on: XKB on X11, the tracked one elsewhere.
std::unique_ptr<KeyboardState> Make_Keyboard_State();
