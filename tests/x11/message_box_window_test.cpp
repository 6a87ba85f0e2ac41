// Message boxes under a window manager: their caption "TESU" shows whole, however short the
// text, as it does on the game window's own title bar.

#include "support/sample_game.h"
#include "support/screen_waits.h"
#include "support/view_places.h"
#include "window_manager.h"
#include "x11_session.h"

#include <gtest/gtest.h>

namespace tesu::test {
namespace {

class MessageBoxWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_x.Running()) << "Xvfb did not start";
        ASSERT_TRUE(m_windowManager.Running()) << "openbox did not start";
    }

    // The window's frame once the window manager has decorated it.
    WindowFrame DecoratedFrame(const QString& window) {
        WindowFrame frame;
        WaitUntil(m_x.StepDeadline(), [&] {
            frame = FrameOf(m_x.DisplayName(), window);
            return frame.extents.top() != 0;
        });
        EXPECT_GT(frame.extents.top(), 0) << "the window has no title bar";
        return frame;
    }

    X11Session m_x;
    WindowManager m_windowManager{m_x.DisplayName()};
};

TEST_F(MessageBoxWindowTest, TheShortResultMessageShowsItsCaptionWhole) {
    ASSERT_TRUE(m_x.StartProgram());
    const WindowFrame game = DecoratedFrame(m_x.WindowId());
    ASSERT_TRUE(m_x.WaitForStillScreen());
    const QImage caption = CaptionInk(m_x.Screenshot(), game.TitleBar());
    ASSERT_FALSE(caption.isNull()) << "no caption on the game window";

    Position position;
    TurnState state;
    ResetPosition(position);
    for (const Play& play : kSampleGame) {
        const ShownPlay shown = MakePlay(position, state, play);
        ASSERT_TRUE(m_x.ClickView(Centre(shown.from)));
        ASSERT_TRUE(m_x.ClickView(Centre(shown.to)));
    }
    QStringList windows;
    ASSERT_TRUE(m_x.WaitForWindows(2, &windows)) << "no result message";
    windows.removeAll(m_x.WindowId());
    ASSERT_EQ(windows.size(), 1);
    const WindowFrame box = DecoratedFrame(windows.front());
    EXPECT_LT(box.client.width(), game.client.width()) << "this is not the message box";
    // Both title bars are active when taken: the game window before the box, the box once the
    // window manager has given it the focus, which on a busy machine comes after the box shows.
    QImage boxCaption;
    WaitUntil(m_x.StepDeadline(), [&] {
        boxCaption = CaptionInk(m_x.Screenshot(), box.TitleBar());
        return boxCaption == caption;
    });
    EXPECT_EQ(boxCaption, caption);
}

} // namespace
} // namespace tesu::test
