/*
 * Runs the probe program in a child process under a hand-built environment and checks its exit
 * status, the platform it prints and its error line. The tests first set up what the probe will
 * find: no display, a dead X display name, a Unix socket in place of a Wayland compositor, or an
 * Xvfb server. RunProbe takes that environment with the probe's arguments and hands back what the
 * child did. Sockets and servers must be ready before the probe runs and stay in scope until it
 * has ended.
 */
#include "support/child_process.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace tesu {
namespace {

using test::EnvironmentWithoutDisplay;
using test::ProcessResult;

// options are the probe's arguments by position, platform first and display second. Left out, both
// read as empty in the probe, so the environment alone decides.
ProcessResult RunProbe(const QProcessEnvironment& environment, const QStringList& options = {}) {
    return test::RunProcess(TESU_DISPLAY_CHECK_PROBE, options, environment);
}

// A Unix socket at path, listening as a Wayland compositor does, or only bound to its path as
// one left behind by a compositor that has ended.
class UnixSocket {
public:
    // The copy takes the terminating zero along, so path must be shorter than sun_path. A failure
    // here does not stop the test by itself: callers assert Ready() before they rely on the
    // socket.
    UnixSocket(const QString& path, bool listening) : m_fd(::socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        std::memcpy(address.sun_path, name.constData(), name.size() + 1);
        // A socket that is bound but not listening refuses connections, which is what the leftover
        // case needs. With listening false the || stops before listen(), so Ready() then tells of
        // the bind alone.
        m_ready = ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                  (!listening || ::listen(m_fd, 4) == 0);
    }
    // Closing does not remove the socket's name from the folder; that goes with the temporary
    // folder.
    ~UnixSocket() { ::close(m_fd); }
    // A copy would close the same descriptor a second time.
    UnixSocket(const UnixSocket&) = delete;
    UnixSocket& operator=(const UnixSocket&) = delete;
    bool Ready() const { return m_ready; }

private:
    int m_fd;
    bool m_ready = false;
};

struct NoDisplay {
    const char* platform; // nullptr: not set
    const char* display;  // nullptr: not set
    const char* message;
};

TEST(DisplayCheck, WithoutAnXServerSaysWhyAndEndsWithStatus1) {
    // A platform with a parameter, such as "xcb:nograb", still leads to the X check, and an empty
    // DISPLAY counts as one that is not set.
    const NoDisplay cases[] = {
        {nullptr, ":987", "tesu: cannot open display \":987\": no X server is running there"},
        {"xcb", ":987", "tesu: cannot open display \":987\""},
        {"xcb:nograb", "localhost:987.0", "tesu: cannot open display \"localhost:987.0\""},
        {nullptr, nullptr, "tesu: cannot open a window: DISPLAY is not set"},
        {nullptr, "", "tesu: cannot open a window: DISPLAY is not set"},
    };
    for (const NoDisplay& c : cases) {
        QProcessEnvironment environment = EnvironmentWithoutDisplay();
        // nullptr leaves the variable out altogether, which is a different environment from one
        // holding an empty string; the last two rows need that difference.
        if (c.platform)
            environment.insert("QT_QPA_PLATFORM", c.platform);
        if (c.display)
            environment.insert("DISPLAY", c.display);
        const ProcessResult result = RunProbe(environment);
        ASSERT_TRUE(result.finished) << c.message;
        EXPECT_FALSE(result.crashed) << c.message;
        EXPECT_EQ(result.exitCode, 1) << c.message;
        EXPECT_TRUE(result.err.startsWith(QString::fromUtf8(c.message)))
            << result.err.toStdString();
        // startsWith accepts whatever follows, so this count makes sure that the reason stays on
        // one line.
        EXPECT_EQ(result.err.count('\n'), 1) << result.err.toStdString();
    }
}

TEST(DisplayCheck, LeavesOtherPlatformsToQt) {
    QProcessEnvironment offscreen = EnvironmentWithoutDisplay();
    offscreen.insert("QT_QPA_PLATFORM", "offscreen");
    offscreen.insert("DISPLAY", ":987");
    // The first round takes the platform from the environment; in the second the argument wins
    // over it, and even an unknown name passes. The dead DISPLAY shows that neither round depends
    // on an X server.
    for (const QStringList& options : {QStringList{}, QStringList{"nosuch", ""}}) {
        const ProcessResult result = RunProbe(offscreen, options);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.out, (options.isEmpty() ? "offscreen" : options.front()) + "\n");
        EXPECT_EQ(result.err, "");
    }
}

class WaylandDisplayCheck : public ::testing::Test {
protected:
    QProcessEnvironment Environment(const char* waylandDisplay) const {
        QProcessEnvironment environment = EnvironmentWithoutDisplay();
        environment.insert("XDG_RUNTIME_DIR", m_runtime.path());
        environment.insert("WAYLAND_DISPLAY", waylandDisplay);
        return environment;
    }
    QString InRuntime(const char* name) const { return m_runtime.filePath(name); }

    QTemporaryDir m_runtime;
};

TEST_F(WaylandDisplayCheck, AListeningCompositorIsChosenWithoutBeingAskedFor) {
    const UnixSocket compositor(InRuntime("wayland-7"), true);
    ASSERT_TRUE(compositor.Ready());
    const QByteArray absolute = QFile::encodeName(InRuntime("wayland-7"));
    // A plain name is looked up in XDG_RUNTIME_DIR, an absolute one is used as it stands. Nobody
    // calls accept(): a connection succeeds as soon as it waits in the listen queue.
    for (const char* name : {"wayland-7", absolute.constData()}) {
        const ProcessResult result = RunProbe(Environment(name));
        EXPECT_EQ(result.exitCode, 0) << name;
        EXPECT_EQ(result.out, "wayland\n") << name;
        EXPECT_EQ(result.err, "") << name;
    }
}

TEST_F(WaylandDisplayCheck, AWaylandDisplayThatCannotBeUsedIsNamedInOneLine) {
    const UnixSocket leftBehind(InRuntime("wayland-8"), false);
    ASSERT_TRUE(leftBehind.Ready());
    // On Linux, connecting to a path that is no socket is refused just as an abandoned socket is,
    // hence the same message for both.
    QFile plainFile(InRuntime("wayland-9"));
    ASSERT_TRUE(plainFile.open(QIODevice::WriteOnly));
    // sun_path holds 108 bytes on Linux, so 120 characters are too many even before the folder is
    // added.
    const std::string longName(120, 'w');
    struct Case {
        const char* waylandDisplay; // nullptr: not set
        bool runtimeDir;
        QString message;
    };
    // The second row shows the default name, wayland-0. The sixth gets by without a runtime folder
    // because its path is absolute.
    const Case cases[] = {
        {"wayland-5", true,
         "tesu: cannot open a window: the Wayland display \"wayland-5\" is not there (no socket " +
             InRuntime("wayland-5") + ")\n"},
        {nullptr, true,
         "tesu: cannot open a window: the Wayland display \"wayland-0\" is not there (no socket " +
             InRuntime("wayland-0") + ")\n"},
        {"wayland-8", true,
         "tesu: cannot open the Wayland display \"wayland-8\": no compositor accepts connections "
         "on " +
             InRuntime("wayland-8") + " (Connection refused)\n"},
        {"wayland-9", true,
         "tesu: cannot open the Wayland display \"wayland-9\": no compositor accepts connections "
         "on " +
             InRuntime("wayland-9") + " (Connection refused)\n"},
        {"wayland-5", false,
         "tesu: cannot open a window: XDG_RUNTIME_DIR is not set, so the Wayland display "
         "\"wayland-5\" cannot be found\n"},
        {"/run/x/wayland-5", false,
         "tesu: cannot open a window: the Wayland display \"/run/x/wayland-5\" is not there (no "
         "socket /run/x/wayland-5)\n"},
        {longName.c_str(), true,
         "tesu: cannot open the Wayland display \"" + QString::fromStdString(longName) +
             "\": its socket path " + InRuntime(longName.c_str()) + " is too long\n"},
    };
    for (const Case& c : cases) {
        QProcessEnvironment environment = Environment(c.waylandDisplay ? c.waylandDisplay : "");
        if (!c.waylandDisplay)
            environment.remove("WAYLAND_DISPLAY");
        if (!c.runtimeDir)
            environment.remove("XDG_RUNTIME_DIR");
        for (const char* platform : {"wayland", "wayland-egl"}) {
            const ProcessResult result = RunProbe(environment, {platform, ""});
            ASSERT_TRUE(result.finished);
            EXPECT_EQ(result.exitCode, 1) << c.message.toStdString();
            EXPECT_EQ(result.err, c.message) << platform;
        }
    }
}

TEST_F(WaylandDisplayCheck, WithoutItsCompositorTheProgramGoesToX11OrTheNextOfAList) {
    const test::XvfbDisplay x;
    if (x.Name().isEmpty())
        GTEST_SKIP() << "Xvfb could not be started";
    // No socket wayland-5 exists in m_runtime, so Wayland fails and the X display is left to fall
    // back on.
    QProcessEnvironment environment = Environment("wayland-5");
    environment.insert("DISPLAY", x.Name());
    ProcessResult result = RunProbe(environment);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "xcb\n");
    // A list is tried in order. Once its second platform works, the failure of the first leaves
    // nothing on standard error.
    result = RunProbe(environment, {"wayland;xcb", ""});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");

    // Without an X display, the line names the Wayland display that cannot be used.
    environment.remove("DISPLAY");
    result = RunProbe(environment);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "tesu: cannot open a window: the Wayland display \"wayland-5\" is not "
                          "there (no socket " +
                              InRuntime("wayland-5") + ")\n");

    // When no platform of the list can be used, the line says why for each.
    result = RunProbe(environment, {"wayland;xcb", ""});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "tesu: cannot open a window: the Wayland display \"wayland-5\" is not "
                          "there (no socket " +
                              InRuntime("wayland-5") +
                              "); cannot open a window: DISPLAY is not set, so there is no X "
                              "server to show it on\n");
}

TEST(DisplayCheck, PassesWithARunningXServer) {
    const test::XvfbDisplay display;
    if (display.Name().isEmpty())
        GTEST_SKIP() << "Xvfb could not be started";
    QProcessEnvironment environment = EnvironmentWithoutDisplay();
    environment.insert("DISPLAY", display.Name());
    ProcessResult result = RunProbe(environment);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");

    // The -display option goes before $DISPLAY.
    result = RunProbe(environment, {"", ":987"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.startsWith("tesu: cannot open display \":987\""))
        << result.err.toStdString();
    // The other way round: $DISPLAY is now dead, so success has to come from the option's value.
    environment.insert("DISPLAY", ":987");
    result = RunProbe(environment, {"xcb", display.Name()});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
}

} // namespace
} // namespace tesu
