#pragma once

// Whether Caps Lock, Num Lock and Scroll Lock are on, for the status-bar indicators.

namespace tesu {

struct LockKeyState {
    bool caps = false;
    bool num = false;
    bool scroll = false;
};

// On X11, the keyboard indicators of the display the application uses. Where the platform
// cannot tell (no application yet, offscreen, Wayland), all three are off.
LockKeyState ReadLockKeys();

} // namespace tesu
