#include "shell/display_check.h"

#include <X11/Xlib.h>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace tesu {

namespace {

std::string_view Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool UsesX11() {
    const std::string_view platform = Environment("QT_QPA_PLATFORM");
    if (platform.empty())
        return Environment("WAYLAND_DISPLAY").empty();
    // "xcb" may carry options after a colon.
    return platform == "xcb" || platform.starts_with("xcb:");
}

} // namespace

bool CheckDisplay() {
    if (!UsesX11())
        return true;
    const std::string_view display = Environment("DISPLAY");
    if (display.empty()) {
        std::fputs("tesu: cannot open a window: DISPLAY is not set, so there is no X server to "
                   "show it on\n",
                   stderr);
        return false;
    }
    Display* connection = XOpenDisplay(nullptr);
    if (!connection) {
        std::fprintf(stderr,
                     "tesu: cannot open display \"%.*s\": no X server is running there, or it "
                     "refused the connection (is DISPLAY set right?)\n",
                     static_cast<int>(display.size()), display.data());
        return false;
    }
    XCloseDisplay(connection);
    return true;
}

} // namespace tesu
