#include "platform/lock_keys.h"

#include <QGuiApplication>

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

} // namespace

LockKeyState ReadLockKeys() {
    const auto* app = qGuiApp;
    if (!app)
        return {};
    const auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return {};
    Display* display = x11->display();
    if (!display)
        return {};
    return {IndicatorOn(display, "Caps Lock"), IndicatorOn(display, "Num Lock"),
            IndicatorOn(display, "Scroll Lock")};
}

} // namespace tesu
