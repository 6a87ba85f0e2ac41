/*
 * Checks what ReadLockKeys reports in three settings: in this process with no application, on Qt's
 * offscreen platform, and on an X server started for the test. The last two run a small probe
 * program as a child process and compare the line it prints. The X server test is a chain in which
 * each key press builds on the state left by the one before, so its steps cannot be reordered. It
 * skips itself where xdotool or Xvfb is not available.
 */
#include "platform/window/lock_keys.h"
#include "support/child_process.h"

#include <QStandardPaths>
#include <gtest/gtest.h>

// Xlib last: its macros clash with Qt's and GoogleTest's names.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace tesu {
namespace {

using test::EnvironmentWithoutDisplay;
using test::RunProcess;

std::string ProbeOutput(const QProcessEnvironment& environment) {
    // Each call starts a new process, so nothing read earlier can be carried over into the next
    // answer.
    const test::ProcessResult result = RunProcess(TESU_LOCK_KEYS_PROBE, {}, environment);
    EXPECT_TRUE(result.finished && !result.crashed && result.exitCode == 0)
        << result.err.toStdString();
    return result.out.trimmed().toStdString();
}

// The default keyboard map ties no modifier to the Scroll Lock key, so pressing it lights
// nothing; the indicator is set as a keyboard driver would set it.
bool LightScrollLock(const QString& displayName) {
    Display* display = XOpenDisplay(displayName.toLatin1().constData());
    if (!display)
        return false;
    // The flags ask to change the state, to turn it on, and not to create an indicator that the
    // keyboard map lacks.
    const Bool done = XkbSetNamedIndicator(display, XInternAtom(display, "Scroll Lock", False),
                                           True, True, False, nullptr);
    // Waits until the server has handled the request, so that a probe started next finds the
    // indicator lit.
    XSync(display, False);
    XCloseDisplay(display);
    return done;
}

TEST(LockKeys, AreOffWithoutAnApplication) {
    const LockKeyState keys = ReadLockKeys();
    EXPECT_FALSE(keys.caps || keys.num || keys.scroll);
}

TEST(LockKeys, AreOffWhereThePlatformCannotTell) {
    QProcessEnvironment environment = EnvironmentWithoutDisplay();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    EXPECT_EQ(ProbeOutput(environment), "caps=0 num=0 scroll=0");
}

TEST(LockKeys, FollowTheIndicatorsOfTheXServer) {
    const QString xdotool = QStandardPaths::findExecutable("xdotool");
    if (xdotool.isEmpty())
        GTEST_SKIP() << "xdotool is not installed";
    const test::XvfbDisplay display;
    if (display.Name().isEmpty())
        GTEST_SKIP() << "Xvfb could not be started";
    QProcessEnvironment environment = EnvironmentWithoutDisplay();
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("DISPLAY", display.Name());
    EXPECT_EQ(ProbeOutput(environment), "caps=0 num=0 scroll=0");

    // The key goes down and up again, and a lock key toggles: the second Caps_Lock below turns the
    // lock off while Num_Lock stays on.
    const auto press = [&](const char* key) {
        EXPECT_EQ(RunProcess(xdotool, {"key", key}, environment).exitCode, 0) << key;
    };
    press("Caps_Lock");
    EXPECT_EQ(ProbeOutput(environment), "caps=1 num=0 scroll=0");
    press("Num_Lock");
    EXPECT_EQ(ProbeOutput(environment), "caps=1 num=1 scroll=0");
    press("Caps_Lock");
    EXPECT_EQ(ProbeOutput(environment), "caps=0 num=1 scroll=0");
    ASSERT_TRUE(LightScrollLock(display.Name()));
    EXPECT_EQ(ProbeOutput(environment), "caps=0 num=1 scroll=1");
}

} // namespace
} // namespace tesu
