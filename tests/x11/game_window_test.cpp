// A short game in the real program, clicked with real X input, checked on screenshots.

#include "rules/legal.h"
#include "rules/turn.h"
#include "support/view_places.h"
#include "x11_session.h"

#include <gtest/gtest.h>

namespace tesu::test {
namespace {

class GameWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_x.Running()) << "Xvfb did not start";
        ASSERT_TRUE(m_x.StartProgram()) << "no TESU window appeared";
        ResetPosition(m_position);
    }

    // Every place on the screen shows what the position holds, with no frame around it.
    void ExpectScreenShows(const Position& position) {
        const QImage shot = m_x.Screenshot();
        const QPoint o = m_x.FindViewOrigin();
        auto check = [&](QPoint origin, PieceCode code, const char* where, int a, int b) {
            const QImage expected = code != 0 ? PieceImage(code) : QImage();
            int wrongImage = 0, wrongRing = 0;
            for (int y = -4; y < 84; ++y)
                for (int x = -4; x < 84; ++x) {
                    const QRgb seen = shot.pixel(o + origin + QPoint(x, y)) | 0xFF000000u;
                    const bool inImage = x >= 0 && x < 80 && y >= 0 && y < 80;
                    if (inImage)
                        wrongImage +=
                            seen != (code != 0 ? expected.pixel(x, y) | 0xFF000000u : kPanel);
                    else
                        wrongRing += seen != kPanel;
                }
            EXPECT_EQ(wrongImage, 0) << where << " " << a << "," << b << " code " << int(code);
            EXPECT_EQ(wrongRing, 0)
                << where << " " << a << "," << b << " has a frame or stray pixels";
        };
        for (int f = 0; f < 5; ++f)
            for (int r = 0; r < 5; ++r)
                check(CellOrigin(f, r), position.m_board[CellIndex(f, r)], "cell", f, r);
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 4; ++r) {
                check(HandOrigin(1, c, r), position.m_hand1[SlotIndex(c, r)], "hand 1", c, r);
                check(HandOrigin(2, c, r), position.m_hand2[SlotIndex(c, r)], "hand 2", c, r);
            }
    }

    void ClickMove(int fromFile, int fromRank, int toFile, int toRank) {
        m_x.ClickView(Centre(CellOrigin(fromFile, fromRank)));
        m_x.ClickView(Centre(CellOrigin(toFile, toRank)));
        ExecuteMove(m_position, m_state, fromFile, fromRank, toFile, toRank);
    }
    void ClickDrop(int col, int row, int toFile, int toRank) {
        m_x.ClickView(Centre(HandOrigin(m_state.m_player, col, row)));
        m_x.ClickView(Centre(CellOrigin(toFile, toRank)));
        ExecuteDrop(m_position, m_state, m_state.m_player, SlotIndex(col, row), toFile, toRank);
    }

    X11Session m_x;
    Position m_position;
    TurnState m_state;
};

TEST_F(GameWindowTest, ACaptureADropAndAPromotionShowOnTheScreen) {
    ExpectScreenShows(m_position);

    // Selecting frames the piece in light red and its destination in light blue.
    m_x.ClickView(Centre(CellOrigin(1, 3)));
    QImage shot = m_x.Screenshot();
    const QPoint o = m_x.FindViewOrigin();
    EXPECT_EQ(shot.pixel(o + CellOrigin(1, 3) - QPoint(2, 2)) | 0xFF000000u, kSelection);
    EXPECT_EQ(shot.pixel(o + CellOrigin(1, 2) + QPoint(81, 81)) | 0xFF000000u, kDestination);
    m_x.ClickView(Centre(CellOrigin(1, 2)));
    ExecuteMove(m_position, m_state, 1, 3, 1, 2);
    ExpectScreenShows(m_position);

    ClickMove(0, 0, 1, 2); // player 2's Horse takes the Triangle into its hand
    ASSERT_EQ(m_position.m_hand2[3], 52);
    ClickMove(3, 3, 3, 2);
    ClickDrop(0, 3, 2, 2); // player 2 drops the Triangle
    ClickMove(3, 2, 3, 1); // player 1 takes a Triangle
    ClickMove(1, 2, 0, 0);
    ClickMove(3, 1, 3, 0); // takes the Square and is promoted on rank 0
    ASSERT_EQ(m_position.m_board[CellIndex(3, 0)], 61);
    ExpectScreenShows(m_position);
    EXPECT_EQ(m_x.Program().state(), QProcess::Running);
}

} // namespace
} // namespace tesu::test
