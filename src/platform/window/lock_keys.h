#pragma once

// Whether Caps Lock, Num Lock and Scroll Lock are on, for the status-bar indicators.

#include <functional>

class QKeyEvent;

namespace tesu {

struct LockKeyState {
    bool caps = false;
    bool num = false;
    bool scroll = false;
    bool operator==(const LockKeyState&) const = default;
};

// On X11, the keyboard indicators of the display the application uses, asked of the server
// (one round trip). Elsewhere (Wayland), what the last key event given to the overload below
// carried; before the first key, and where the platform cannot tell (no application yet,
// offscreen), all three are off.
LockKeyState ReadLockKeys();

// The lock keys once this key event has been handled, without asking the server. On X11 they
// are what the keyboard extension last told of its indicators (LockKeyWatch). Where there are
// no indicators, they are the locked modifiers the event carries: Caps Lock is the Lock
// modifier and Num Lock the one the keyboard map ties to it (Mod2). Scroll Lock is no modifier
// there, so it stays off.
LockKeyState ReadLockKeys(const QKeyEvent& event);

// On X11, calls changed with the lock keys each time the server's indicators change, from the
// keyboard extension's notifications, which come after the key event that changed them; until
// the watch goes. Elsewhere it never calls.
class LockKeyWatch {
public:
    explicit LockKeyWatch(std::function<void(const LockKeyState&)> changed);
    ~LockKeyWatch();
    LockKeyWatch(const LockKeyWatch&) = delete;
    LockKeyWatch& operator=(const LockKeyWatch&) = delete;
};

} // namespace tesu
