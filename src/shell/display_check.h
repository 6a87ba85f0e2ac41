#pragma once

// Whether the program can open its window, asked before Qt starts: Qt's X11 platform aborts
// the process when it finds no display.

namespace tesu {

// When Qt would use X11 (QT_QPA_PLATFORM unset or "xcb", no Wayland display), connects to
// $DISPLAY once; if that fails, says why on stderr and returns false. The caller then ends
// with exit status 1. Other platforms are left to Qt.
bool CheckDisplay();

} // namespace tesu
