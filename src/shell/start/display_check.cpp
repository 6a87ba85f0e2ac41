/*
 * Settles before Qt starts which platform to use and whether it can be reached, by trying the
 * connection itself. ChoosePlatform takes a name from the option, then from the environment;
 * CheckDisplay splits it into entries and asks Problem about each until one passes. The probes
 * return nullopt for success and a message for failure, and the messages are printed only when no
 * entry passes. A passing X11 probe can leave its connection with the caller, while the Wayland
 * socket is closed at once.
 */
#include "shell/start/display_check.h"

#include "resources/resource.h"
#include "resources/string_table.h"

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

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// A platform name without the options after its colon.
std::string_view PlatformName(std::string_view platform) {
    return platform.substr(0, platform.find(':'));
}

// Empty entries are skipped, so "xcb;;wayland" gives two names. The views point into the text of
// platforms, which must outlive the list.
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

std::optional<std::string> X11Problem(const std::string& displayOption, Display** keep) {
    const std::string display = displayOption.empty() ? Environment("DISPLAY") : displayOption;
    if (display.empty())
        return std::string(FindString(IDS_NO_DISPLAY_SET));
    Display* connection = XOpenDisplay(display.c_str());
    if (!connection)
        return FormatString(IDS_CANNOT_OPEN_DISPLAY, {display});
    // With keep, the caller takes over the open connection and has to close it.
    if (keep)
        *keep = connection;
    else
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
            return FormatString(IDS_NO_RUNTIME_DIR, {name});
        path = runtimeDir + "/" + name;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The terminating null must fit too: with Linux's 108 bytes, a path of 107 characters is the
    // longest accepted.
    if (path.size() >= sizeof address.sun_path)
        return FormatString(IDS_WAYLAND_PATH_TOO_LONG, {name, path});
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return FormatString(IDS_WAYLAND_SOCKET_FAILED, {name, std::strerror(errno)});
    const bool connected =
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 ||
        errno == EAGAIN; // a compositor with a full queue of new clients is still there
    // Saved before close, which may change errno.
    const int error = errno;
    ::close(fd);
    if (connected)
        return std::nullopt;
    // ENOENT means there is no socket file; other errors, such as a refused connection to a file
    // left behind, are reported with the system's reason.
    if (error == ENOENT)
        return FormatString(IDS_NO_WAYLAND_DISPLAY, {name, path});
    return FormatString(IDS_NO_COMPOSITOR, {name, path, std::strerror(error)});
}

// Options after the colon do not affect the choice, and names such as "wayland-egl" count as
// Wayland. The display option matters to X11 only.
std::optional<std::string> Problem(std::string_view platform, const std::string& displayOption,
                                   Display** keep) {
    const std::string_view name = PlatformName(platform);
    if (name == "xcb")
        return X11Problem(displayOption, keep);
    if (name.starts_with("wayland"))
        return WaylandProblem();
    return std::nullopt;
}

} // namespace

std::string ChoosePlatform(const std::string& platformOption, const std::string& displayOption) {
    if (!platformOption.empty())
        return platformOption;
    const std::string fromEnvironment = Environment("QT_QPA_PLATFORM");
    if (!fromEnvironment.empty())
        return fromEnvironment;
    const bool waylandNamed =
        !Environment("WAYLAND_DISPLAY").empty() || !Environment("WAYLAND_SOCKET").empty();
    // Without an X display to go to, the Wayland display named is the one to say why not.
    const bool noX = displayOption.empty() && Environment("DISPLAY").empty();
    // Wayland is probed only when an X display is there to fall back on; a stale WAYLAND_DISPLAY
    // then leads to xcb.
    return waylandNamed && (noX || !WaylandProblem()) ? "wayland" : "xcb";
}

// May be called repeatedly: clearing the pointer keeps the destructor from closing the same
// connection twice.
void CheckedDisplay::Close() {
    if (m_connection)
        XCloseDisplay(m_connection);
    m_connection = nullptr;
}

bool CheckDisplay(const std::string& platforms, const std::string& displayOption,
                  CheckedDisplay* keep) {
    std::string problems;
    for (const std::string_view platform : PlatformList(platforms)) {
        // Closes a connection kept from an earlier call, whose pointer the probe would otherwise
        // overwrite.
        if (keep)
            keep->Close();
        const std::optional<std::string> problem =
            Problem(platform, displayOption, keep ? &keep->m_connection : nullptr);
        if (!problem)
            return true;
        problems += (problems.empty() ? "" : "; ") + *problem;
    }
    // A list without names, such as ";", gives no problem and is left to Qt.
    if (problems.empty())
        return true;
    std::fprintf(stderr, "tesu: %s\n", problems.c_str());
    return false;
}

} // namespace tesu
