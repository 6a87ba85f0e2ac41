/*
 * Picks the Qt platform and tests whether its display answers, so that a missing one is reported
 * on stderr in plain words. CheckDisplay goes through the platform list and is content with the
 * first entry that has no problem; when every entry has one, it joins them into a single message.
 * The tests return no value when the display can be used and the text of the problem when it
 * cannot. Platforms other than xcb and the wayland ones pass untested.
 */
#include "shell/display_check.h"

#include <X11/Xlib.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace tesu {

namespace {

// An unset variable and an empty one both give an empty string, so callers treat them alike.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// A platform name without the options after its colon.
std::string_view PlatformName(std::string_view platform) {
    return platform.substr(0, platform.find(':'));
}

// Splits at semicolons and passes over empty entries: "wayland;;xcb" gives "wayland" and "xcb".
// The views point into the caller's string, which has to outlive the list.
std::vector<std::string_view> PlatformList(std::string_view platforms) {
    std::vector<std::string_view> list;
    while (!platforms.empty()) {
        const std::size_t end = platforms.find(';');
        if (end != 0)
            list.push_back(platforms.substr(0, end));
        if (end == std::string_view::npos)
            break;
        platforms.remove_prefix(end + 1);
    }
    return list;
}

std::optional<std::string> X11Problem(const std::string& displayOption) {
    const std::string display = displayOption.empty() ? Environment("DISPLAY") : displayOption;
    if (display.empty())
        return "cannot open a window: DISPLAY is not set, so there is no X server to show it on";
    // Opening the connection is the whole test; nothing of it is kept for later.
    Display* connection = XOpenDisplay(display.c_str());
    if (!connection)
        return "cannot open display \"" + display +
               "\": no X server is running there, or it refused the connection (is DISPLAY set "
               "right?)";
    XCloseDisplay(connection);
    return std::nullopt;
}

// Where libwayland-client looks for the compositor: $WAYLAND_DISPLAY (by default
// "wayland-0"), as an absolute path or under $XDG_RUNTIME_DIR. The socket is connected to
// once, without waiting.
std::optional<std::string> WaylandProblem() {
    if (!Environment("WAYLAND_SOCKET").empty())
        return std::nullopt; // a connection handed over by the parent
    std::string name = Environment("WAYLAND_DISPLAY");
    if (name.empty())
        name = "wayland-0";
    std::string path = name;
    if (name.front() != '/') {
        const std::string runtimeDir = Environment("XDG_RUNTIME_DIR");
        if (runtimeDir.empty())
            return "cannot open a window: XDG_RUNTIME_DIR is not set, so the Wayland display \"" +
                   name + "\" cannot be found";
        path = runtimeDir + "/" + name;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A path exactly as long as sun_path is refused too, because the copy below includes the
    // closing zero.
    if (path.size() >= sizeof address.sun_path)
        return "cannot open the Wayland display \"" + name + "\": its socket path " + path +
               " is too long";
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return "cannot open the Wayland display \"" + name + "\": " + std::strerror(errno);
    const bool connected =
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 ||
        errno == EAGAIN; // a compositor with a full queue of new clients is still there
    // Saved before close, which may overwrite errno; the messages below depend on it.
    const int error = errno;
    ::close(fd);
    if (connected)
        return std::nullopt;
    if (error == ENOENT)
        return "cannot open a window: the Wayland display \"" + name +
               "\" is not there (no socket " + path + ")";
    return "cannot open the Wayland display \"" + name +
           "\": no compositor accepts connections on " + path + " (" + std::strerror(error) + ")";
}

std::optional<std::string> Problem(std::string_view platform, const std::string& displayOption) {
    const std::string_view name = PlatformName(platform);
    if (name == "xcb")
        return X11Problem(displayOption);
    // A prefix test, so that names such as "wayland-egl" count as well.
    if (name.starts_with("wayland"))
        return WaylandProblem();
    return std::nullopt;
}

} // namespace

std::string ChoosePlatform(const std::string& platformOption) {
    // The option wins over the environment, and either is returned as it stands, without a test of
    // its display.
    if (!platformOption.empty())
        return platformOption;
    const std::string fromEnvironment = Environment("QT_QPA_PLATFORM");
    if (!fromEnvironment.empty())
        return fromEnvironment;
    const bool waylandNamed =
        !Environment("WAYLAND_DISPLAY").empty() || !Environment("WAYLAND_SOCKET").empty();
    // Wayland is chosen only when the environment names a compositor and it answers; a leftover
    // variable with no compositor behind it leads to xcb.
    return waylandNamed && !WaylandProblem() ? "wayland" : "xcb";
}

bool CheckDisplay(const std::string& platforms, const std::string& displayOption) {
    std::string problems;
    for (const std::string_view platform : PlatformList(platforms)) {
        const std::optional<std::string> problem = Problem(platform, displayOption);
        if (!problem)
            return true;
        problems += (problems.empty() ? "" : "; ") + *problem;
    }
    // Reached without a problem only when the list had no entries, so there was nothing to test.
    if (problems.empty())
        return true;
    std::fprintf(stderr, "tesu: %s\n", problems.c_str());
    return false;
}

} // namespace tesu
