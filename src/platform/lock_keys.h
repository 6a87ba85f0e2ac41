#pragma once

// Whether Caps Lock, Num Lock and Scroll Lock are on, for the status-bar indicators.

class QKeyEvent;

namespace tesu {

struct LockKeyState {
    bool caps = false;
    bool num = false;
    bool scroll = false;
    bool operator==(const LockKeyState&) const = default;
};

// On X11, the keyboard indicators of the display the application uses. Elsewhere (Wayland),
// what the last key event given to the overload below carried; before the first key, and
// where the platform cannot tell (no application yet, offscreen), all three are off.
LockKeyState ReadLockKeys();

// The lock keys once this key event has been handled. Where there are no indicators to ask,
// they are the locked modifiers the event carries: Caps Lock is the Lock modifier and Num
// Lock the one the keyboard map ties to it (Mod2). Scroll Lock is no modifier there, so it
// stays off.
LockKeyState ReadLockKeys(const QKeyEvent& event);

} // namespace tesu
