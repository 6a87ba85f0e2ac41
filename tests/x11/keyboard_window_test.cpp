// A whole game played with the keys alone in the real program, with real X key presses: the
// keyboard cursor over the picture, gone with the mouse, and the result box closed by Return.

#include "support/sample_game.h"
#include "support/view_places.h"
#include "window_manager.h"
#include "x11_session.h"

#include <QRect>
#include <gtest/gtest.h>

namespace tesu::test {
namespace {

constexpr QSize kViewSize(1012, 496);

// The places as a grid of screen columns: player 2's hand (0 to 2), the board's files 4 to 0
// (3 to 7), player 1's hand (8 to 10); rows are the board's ranks, player 2's hand standing
// in ranks 0 to 3 and player 1's in ranks 1 to 4.
struct GridPlace {
    int column, row;
};
GridPlace BoardPlace(int file, int rank) {
    return {7 - file, rank};
}
GridPlace HandPlace(int player, int col, int row) {
    return player == 2 ? GridPlace{2 - col, row} : GridPlace{10 - col, row + 1};
}
QPoint ImageOrigin(GridPlace p) {
    if (p.column < 3)
        return HandOrigin(2, 2 - p.column, p.row);
    if (p.column > 7)
        return HandOrigin(1, 10 - p.column, p.row - 1);
    return CellOrigin(7 - p.column, p.row);
}

class KeyboardWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_x.Running()) << "Xvfb did not start";
        ASSERT_TRUE(m_windowManager.Running()) << "openbox did not start";
        ASSERT_TRUE(m_x.StartProgram()) << "no TESU window appeared";
        m_origin = m_x.FindViewOrigin();
    }

    QImage View() { return m_x.Screenshot().copy(QRect(m_origin, kViewSize)); }

    // The arrows that take the cursor from where it is to the place, sent at once: into the
    // board's columns first, along the rank, then up or down, then along the target's rank.
    bool WalkTo(GridPlace to) {
        QStringList keys{"key"};
        GridPlace at = m_at;
        while (at.column < 3 || at.column > 7) {
            keys << (at.column < 3 ? "Right" : "Left");
            at.column += at.column < 3 ? 1 : -1;
        }
        while (at.row != to.row) {
            keys << (at.row < to.row ? "Down" : "Up");
            at.row += at.row < to.row ? 1 : -1;
        }
        while (at.column != to.column) {
            keys << (at.column < to.column ? "Right" : "Left");
            at.column += at.column < to.column ? 1 : -1;
        }
        m_at = to;
        if (keys.size() == 1)
            return true;
        return m_x.XDoTool(keys) &&
               m_x.WaitForScreen(
                   [&](const QImage& shot) {
                       return CursorAt(shot.copy(QRect(m_origin, kViewSize)), to);
                   },
                   "the cursor at its place");
    }
    bool PressAt(GridPlace place, const char* key) { return WalkTo(place) && m_x.Key(key); }

    bool CursorAt(const QImage& view, GridPlace place) {
        return KeyboardCursorAt(view, ImageOrigin(place));
    }

    X11Session m_x;
    WindowManager m_windowManager{m_x.DisplayName()};
    QPoint m_origin;
    GridPlace m_at = BoardPlace(2, 4); // the cursor's first place, player 1's Ring
};

TEST_F(KeyboardWindowTest, AWholeGameWithTheKeysAloneAndTheCursorGoneWithTheMouse) {
    const QImage start = View();
    const GridPlace ring = BoardPlace(2, 4);
    const QRect ringSquare(CellOrigin(2, 4), QSize(80, 80));

    // The first key shows the cursor on player 1's Ring, over the picture and only there.
    ASSERT_TRUE(m_x.Key("Up"));
    QImage shown = View();
    EXPECT_TRUE(CursorAt(shown, ring));
    for (int y = 0; y < kViewSize.height(); ++y)
        for (int x = 0; x < kViewSize.width(); ++x)
            if (!ringSquare.contains(x, y) && shown.pixel(x, y) != start.pixel(x, y)) {
                ADD_FAILURE() << "the cursor changed " << x << "," << y;
                y = kViewSize.height();
                break;
            }

    // The pointer moving onto the view hides it: the screen is the mouse player's again.
    const QPoint over = m_origin + Centre(CellOrigin(2, 4));
    ASSERT_TRUE(
        m_x.XDoTool({"mousemove", "--sync", QString::number(over.x()), QString::number(over.y())}));
    ASSERT_TRUE(m_x.WaitForScreen(
        [&](const QImage& shot) { return shot.copy(QRect(m_origin, kViewSize)) == start; },
        "the cursor to go with the pointer's move"));
    // Shown again by a key, a press where the pointer stands hides it and selects the Ring;
    // Escape cancels, and the screen is as at the start.
    ASSERT_TRUE(m_x.Key("Down"));
    EXPECT_TRUE(CursorAt(View(), ring));
    ASSERT_TRUE(m_x.XDoTool({"click", "1"}));
    ASSERT_TRUE(m_x.WaitForScreen(
        [&](const QImage& shot) {
            return (shot.pixel(m_origin + CellOrigin(2, 4) - QPoint(2, 2)) | 0xFF000000u) ==
                   kSelection;
        },
        "the Ring selected by the press"));
    EXPECT_FALSE(CursorAt(View(), ring));
    ASSERT_TRUE(m_x.Key("Escape"));
    EXPECT_EQ(View(), start);

    // The sample game: a capture into each hand, a drop, a promotion, the win.
    ASSERT_TRUE(m_x.Key("Up")); // shows the cursor again, on the Ring
    int player = 1;
    int presses = 0;
    for (const Play& play : kSampleGame) {
        const char* key = presses++ % 2 == 0 ? "Return" : "space";
        if (const auto* move = std::get_if<BoardMove>(&play)) {
            ASSERT_TRUE(PressAt(BoardPlace(move->fromFile, move->fromRank), key));
            ASSERT_TRUE(PressAt(BoardPlace(move->toFile, move->toRank), key));
        } else {
            const Drop& drop = std::get<Drop>(play);
            ASSERT_TRUE(PressAt(HandPlace(player, drop.col, drop.row), key));
            ASSERT_TRUE(PressAt(BoardPlace(drop.toFile, drop.toRank), key));
        }
        player = 3 - player;
    }
    ASSERT_TRUE(m_x.WaitForFocusedBox()) << "no result box";
    ASSERT_TRUE(m_x.XDoTool({"key", "Return"}));
    ASSERT_TRUE(m_x.WaitForWindows(1)) << "Return did not close the result box";

    // The promoted Triangle stands on the Ring's cell, under the cursor, once the view has
    // repainted what the box covered.
    ASSERT_TRUE(m_x.WaitForScreen(
        [&](const QImage& shot) {
            shown = shot.copy(QRect(m_origin, kViewSize));
            return CursorAt(shown, BoardPlace(2, 0));
        },
        "the cursor on the Ring's cell after the box"));
    const QImage promoted = PieceImage(61);
    int wrong = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x) {
            const bool underCursor = !QRect(6, 6, 68, 68).contains(x, y);
            wrong += !underCursor &&
                     ((shown.pixel(CellOrigin(2, 0) + QPoint(x, y)) ^ promoted.pixel(x, y)) &
                      0xFFFFFFu) != 0;
        }
    EXPECT_EQ(wrong, 0);

    // No key does anything after the end; New Game gives the keys back to the view, which has
    // the focus again.
    ASSERT_TRUE(m_x.WaitForStillScreen());
    ASSERT_TRUE(m_x.XDoTool({"key", "Left", "Return", "space"}));
    ASSERT_TRUE(m_x.WaitForStillScreen());
    EXPECT_EQ(View(), shown);
    ASSERT_TRUE(m_x.Key("ctrl+n"));
    ASSERT_TRUE(m_x.Key("Left"));
    EXPECT_TRUE(CursorAt(View(), ring));
}

} // namespace
} // namespace tesu::test
