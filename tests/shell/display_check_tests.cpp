/*
 * Runs a separate probe program under chosen environments and judges it by its exit status and
 * error output. Each test starts from an environment without a display, adds just the variables
 * its case is about, and hands the result to RunProbe. A refused start must give status 1 and a
 * single line of explanation; an accepted one gives status 0 and prints no error.
 */
#include "child_process.h"

#include <gtest/gtest.h>

namespace tesu {
namespace {

using test_support::EnvironmentWithoutDisplay;
using test_support::ProcessResult;

ProcessResult RunProbe(const QProcessEnvironment& environment) {
    return test_support::RunProcess(TESU_DISPLAY_CHECK_PROBE, {}, environment);
}

struct NoDisplay {
    const char* platform; // nullptr: not set
    const char* display;  // nullptr: not set
    const char* message;
};

TEST(DisplayCheck, WithoutAnXServerSaysWhyAndEndsWithStatus1) {
    const NoDisplay cases[] = {
        {nullptr, ":987", "tesu: cannot open display \":987\": no X server is running there"},
        {"xcb", ":987", "tesu: cannot open display \":987\""},
        {"xcb:nograb", "localhost:987.0", "tesu: cannot open display \"localhost:987.0\""},
        {nullptr, nullptr, "tesu: cannot open a window: DISPLAY is not set"},
        {nullptr, "", "tesu: cannot open a window: DISPLAY is not set"},
    };
    for (const NoDisplay& c : cases) {
        QProcessEnvironment environment = EnvironmentWithoutDisplay();
        if (c.platform)
            environment.insert("QT_QPA_PLATFORM", c.platform);
        // An empty string is not a null pointer, so the last case sets DISPLAY to nothing while
        // the one before leaves it out. Both expect the same message.
        if (c.display)
            environment.insert("DISPLAY", c.display);
        const ProcessResult result = RunProbe(environment);
        // The exit status means something only for a process that has ended.
        ASSERT_TRUE(result.finished) << c.message;
        EXPECT_FALSE(result.crashed) << c.message;
        EXPECT_EQ(result.exitCode, 1) << c.message;
        // Two cases give only the beginning of the line, hence startsWith.
        EXPECT_TRUE(result.err.startsWith(QString::fromUtf8(c.message)))
            << result.err.toStdString();
        EXPECT_EQ(result.err.count('\n'), 1) << result.err.toStdString();
    }
}

TEST(DisplayCheck, LeavesOtherPlatformsToQt) {
    QProcessEnvironment offscreen = EnvironmentWithoutDisplay();
    offscreen.insert("QT_QPA_PLATFORM", "offscreen");
    // The first test expects this display to be refused, so status 0 here shows that offscreen
    // ignores it.
    offscreen.insert("DISPLAY", ":987");
    QProcessEnvironment wayland = EnvironmentWithoutDisplay();
    wayland.insert("WAYLAND_DISPLAY", "wayland-0");
    for (const QProcessEnvironment& environment : {offscreen, wayland}) {
        const ProcessResult result = RunProbe(environment);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.err, "");
    }
}

TEST(DisplayCheck, PassesWithARunningXServer) {
    const test_support::XvfbDisplay display;
    if (display.Name().isEmpty())
        GTEST_SKIP() << "Xvfb could not be started";
    QProcessEnvironment environment = EnvironmentWithoutDisplay();
    environment.insert("DISPLAY", display.Name());
    const ProcessResult result = RunProbe(environment);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
}

} // namespace
} // namespace tesu
