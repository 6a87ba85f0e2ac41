// The game view among other windows, with real X input: an uncovered part is repainted, both
// keyboard requests open the context menu, and a right release elsewhere opens none.

#include "other_client_window.h"
#include "support/screen_waits.h"
#include "support/view_places.h"
#include "window_manager.h"
#include "x11_session.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace tesu::test {
namespace {

constexpr QSize kViewSize(1012, 496);

// The piece images carry no alpha; the screen's pixels are opaque.
bool SameColours(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if ((a.pixel(x, y) ^ b.pixel(x, y)) & 0xFFFFFFu)
                return false;
    return true;
}

class ViewWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_x.Running()) << "Xvfb did not start";
        ASSERT_TRUE(m_x.StartProgram()) << "no TESU window appeared";
        // Read once, so the conversions below hold only while the program's window stays where it
        // is.
        m_origin = m_x.FindViewOrigin();
    }

    QImage View(const QImage& shot) const { return shot.copy(QRect(m_origin, kViewSize)); }
    QImage View() { return View(m_x.Screenshot()); }
    QRect OnScreen(const QRect& viewArea) const { return viewArea.translated(m_origin); }
    // Whether the screen shows black all over that area of the view.
    bool Black(const QImage& shot, const QRect& viewArea) const {
        const QRect area = OnScreen(viewArea);
        // Samples every seventh pixel both ways, 29 by 29 points for an area of 200 by 200, so a
        // lighter spot under seven pixels wide can go unseen.
        for (int y = area.top(); y <= area.bottom(); y += 7)
            for (int x = area.left(); x <= area.right(); x += 7)
                if ((shot.pixel(x, y) & 0xFFFFFFu) != 0)
                    return false;
        return true;
    }
    bool Move(QPoint screenPoint) {
        return m_x.XDoTool({"mousemove", "--sync", QString::number(screenPoint.x()),
                            QString::number(screenPoint.y())});
    }

    X11Session m_x;
    QPoint m_origin;
};

// Compares the screen with a picture put together from two earlier ones: the view without a
// selection where the cover lay, and the view with its frames everywhere else. A move onto a
// marked cell then shows that the selection outlived the repaint.
TEST_F(ViewWindowTest, AnUncoveredPartIsRepaintedWithoutFramesAndTheSelectionStays) {
    const struct {
        const char* name;
        QRect covered; // in view coordinates
    } cases[] = {
        {"the whole view", QRect(QPoint(0, 0), kViewSize)},
        {"its left part, up to the board's middle", QRect(0, 0, 500, 496)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken before the click, so it holds the position with no frames.
        const QImage repainted = View();
        ASSERT_TRUE(m_x.ClickView(Centre(CellOrigin(1, 3)))); // frames the Triangle, marks (1, 2)
        const QImage selected = View();
        ASSERT_EQ(selected.pixel(CellOrigin(1, 3) - QPoint(2, 2)) | 0xFF000000u, kSelection);

        OtherClientWindow cover(m_x.DisplayName(), OnScreen(c.covered));
        ASSERT_TRUE(cover.Made());
        cover.Map();
        // Seeing black first proves that the view was really covered; without it the test could
        // pass on a picture that was never hidden.
        ASSERT_TRUE(m_x.WaitForScreen([&](const QImage& shot) { return Black(shot, c.covered); },
                                      "the cover"));
        cover.Unmap();

        QImage expected = selected;
        // In the second case columns 0 to 499 come from the unselected picture and 500 to 1011
        // from the selected one. The unnamed painter ends with this statement, so expected is
        // complete before it is compared, and selected keeps its own pixels.
        QPainter(&expected).drawImage(c.covered.topLeft(), repainted.copy(c.covered));
        ASSERT_TRUE(m_x.WaitForScreen([&](const QImage& shot) { return View(shot) == expected; },
                                      "the uncovered part repainted without its frames"));

        // The marks are still in effect: the Triangle moves onto the marked cell.
        ASSERT_TRUE(m_x.ClickView(Centre(CellOrigin(1, 2))));
        const QImage moved = View();
        EXPECT_TRUE(
            SameColours(moved.copy(QRect(CellOrigin(1, 2), QSize(80, 80))), PieceImage(51)));
        EXPECT_EQ(moved.pixel(Centre(CellOrigin(1, 3))) | 0xFF000000u, kPanel);
        // A new game puts the Triangle back on (1, 3), where the next case clicks again.
        ASSERT_TRUE(m_x.Key(QStringLiteral("ctrl+n")));
    }
}

// A compositor draws every window off the screen, so nothing is exposed and nothing repainted.
TEST_F(ViewWindowTest, UnderACompositorAnUncoveredViewStillShowsItsFrames) {
    // Has to run before the view is covered, and being declared before the cover it is destroyed
    // after it.
    Compositor compositor(m_x.DisplayName());
    ASSERT_TRUE(compositor.Running()) << "xcompmgr did not start";
    ASSERT_TRUE(m_x.ClickView(Centre(CellOrigin(1, 3))));
    const QImage selected = View();
    ASSERT_EQ(selected.pixel(CellOrigin(1, 3) - QPoint(2, 2)) | 0xFF000000u, kSelection);

    const QRect whole(QPoint(0, 0), kViewSize);
    OtherClientWindow cover(m_x.DisplayName(), OnScreen(whole));
    ASSERT_TRUE(cover.Made());
    cover.Map();
    ASSERT_TRUE(
        m_x.WaitForScreen([&](const QImage& shot) { return Black(shot, whole); }, "the cover"));
    cover.Unmap();
    // One sampled pixel that is not black ends this wait; the exact picture, frames included, is
    // compared below.
    ASSERT_TRUE(m_x.WaitForScreen([&](const QImage& shot) { return !Black(shot, whole); },
                                  "the view again"));
    EXPECT_EQ(View(), selected);
}

// The menu is the only window that appears: what changes on the screen is the menu.
TEST_F(ViewWindowTest, BothKeyboardRequestsOpenTheContextMenuAtTheClientAreasTopLeftPlusFive) {
    for (const char* chord : {"shift+F10", "Menu"}) {
        SCOPED_TRACE(chord);
        const QImage before = m_x.Screenshot();
        ASSERT_TRUE(m_x.Key(QString::fromLatin1(chord)));
        const QImage open = m_x.Screenshot();
        const QRect changed = ChangedArea(before, open);
        EXPECT_EQ(changed.topLeft(), m_origin + QPoint(5, 5));
        EXPECT_GT(changed.width(), 40);
        ASSERT_TRUE(m_x.Key(QStringLiteral("Escape")));
        // The next chord takes its own picture before opening, so this menu must be gone by then.
        EXPECT_TRUE(m_x.WaitForScreenToBe(before, "the screen as before the menu"));
    }
}

TEST_F(ViewWindowTest, ARightReleaseOverAnotherWindowOrTheDesktopOpensNoMenu) {
    // In screen coordinates, as the X window needs them; Black adds the origin itself and so is
    // given the same square as (600, 100) in the view.
    const QRect otherWindow(m_origin + QPoint(600, 100), QSize(200, 200));
    OtherClientWindow other(m_x.DisplayName(), otherWindow);
    ASSERT_TRUE(other.Made());
    other.Map();
    ASSERT_TRUE(m_x.WaitForScreen(
        [&](const QImage& shot) { return Black(shot, QRect(600, 100, 200, 200)); },
        "the other window"));

    const struct {
        const char* name;
        QPoint release;
    } cases[] = {
        {"the desktop", QPoint(1250, 780)},
        {"another program's window over the view", otherWindow.center()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(m_x.WaitForStillScreen());
        const QImage before = m_x.Screenshot();
        // The press lands on the view, left of and below the other window, which spans 600 to 799
        // across and 100 to 299 down.
        ASSERT_TRUE(Move(m_origin + QPoint(500, 480)));
        ASSERT_TRUE(m_x.XDoTool({"mousedown", "3"}));
        // X grabs the pointer for the pressed window until the button is up, so the release is
        // reported to the program even from outside its view, and it has to judge by the position.
        ASSERT_TRUE(Move(c.release));
        ASSERT_TRUE(m_x.XDoTool({"mouseup", "3"}));
        ASSERT_TRUE(m_x.WaitForStillScreen());
        EXPECT_EQ(m_x.Screenshot(), before) << "a menu opened";
    }
    // Released on the view, the same right click opens the menu.
    ASSERT_TRUE(m_x.ClickView({500, 480}, 3));
    ASSERT_TRUE(m_x.Key(QStringLiteral("Escape")));
}

} // namespace
} // namespace tesu::test
