// The session's waits end at its step deadline and fail the test, whatever the program does.

#include "x11_session.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <string>

namespace tesu::test {
namespace {

TEST(X11Session, AnInputThatChangesNothingFailsTheTestAtTheStepDeadline) {
    X11Session x;
    ASSERT_TRUE(x.Running()) << "Xvfb did not start";
    ASSERT_TRUE(x.StartProgram()) << "no TESU window appeared";
    x.SetStepDeadline(1000);
    ::testing::TestPartResultArray failures;
    bool handled = true;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        handled = x.ClickView({60, 476}); // on the turn counter, which takes no click
    }
    EXPECT_FALSE(handled);
    ASSERT_EQ(failures.size(), 1);
    EXPECT_NE(std::string(failures.GetTestPartResult(0).message()).find("the screen to change"),
              std::string::npos)
        << failures.GetTestPartResult(0).message();
    EXPECT_EQ(x.Program().state(), QProcess::Running);
}

} // namespace
} // namespace tesu::test
