#include "platform/lock_keys.h"

#include <QGuiApplication>
#include <QKeyEvent>

// Xlib last: its macros (Bool, None, Status, ...) clash with Qt's names.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace tesu {

namespace {

// Indicators are looked up by name, as their numbers differ between keyboard maps.
bool IndicatorOn(Display* display, const char* name) {
    const Atom atom = XInternAtom(display, name, True);
    if (atom == 0)
        return false;
    int index = 0;
    int on = 0;
    if (!XkbGetNamedIndicator(display, atom, &index, &on, nullptr, nullptr))
        return false;
    return on != 0;
}

// The modifier masks of the X keyboard protocol, which Wayland's keyboard maps share.
constexpr quint32 kLockMask = 1u << 1;
constexpr quint32 kMod2Mask = 1u << 4;

// What the last key event carried, on a platform without indicators to ask.
LockKeyState g_lastCarried;

Display* X11Display() {
    const auto* app = qGuiApp;
    if (!app)
        return nullptr;
    const auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

} // namespace

LockKeyState ReadLockKeys() {
    if (!qGuiApp)
        return {};
    Display* display = X11Display();
    if (!display)
        return g_lastCarried;
    return {IndicatorOn(display, "Caps Lock"), IndicatorOn(display, "Num Lock"),
            IndicatorOn(display, "Scroll Lock")};
}

LockKeyState ReadLockKeys(const QKeyEvent& event) {
    if (X11Display() == nullptr) {
        const quint32 modifiers = event.nativeModifiers();
        g_lastCarried = {(modifiers & kLockMask) != 0, (modifiers & kMod2Mask) != 0, false};
    }
    return ReadLockKeys();
}

} // namespace tesu
