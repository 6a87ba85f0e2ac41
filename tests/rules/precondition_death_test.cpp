#include "rules/legal.h"
#include "rules/turn.h"

#include <gtest/gtest.h>

namespace tesu {
namespace {

// A broken caller's guarantee stops a debug build at the assertion that names it; a release
// build checks nothing.
class PreconditionDeathTest : public testing::Test {
protected:
    void SetUp() override {
        // Re-running the binary for each death keeps the sanitizer runtime out of fork trouble.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        ResetPosition(position);
    }
    Position position;
    TurnState state;
};

TEST_F(PreconditionDeathTest, MoveAssertsItsGuarantees) {
    EXPECT_DEBUG_DEATH(ExecuteMove(position, state, 2, 0, 2, 1), "IsOwnPiece");
    EXPECT_DEBUG_DEATH(ExecuteMove(position, state, 2, 4, 2, 2), "IsLegalDestination");
    state.m_gameOver = 1;
    EXPECT_DEBUG_DEATH(ExecuteMove(position, state, 2, 4, 2, 3), "m_gameOver == 0");
}

TEST_F(PreconditionDeathTest, DropAssertsItsGuarantees) {
    position.m_hand1[4] = MakeCode(Disk, 1);
    EXPECT_DEBUG_DEATH(ExecuteDrop(position, state, 1, 5, 2, 2), "IsOwnPiece");
    EXPECT_DEBUG_DEATH(ExecuteDrop(position, state, 1, 4, 2, 4), "destination == 0");
    EXPECT_DEBUG_DEATH(ExecuteDrop(position, state, 2, 4, 2, 2), "player == state.m_player");
}

TEST_F(PreconditionDeathTest, DestinationsOfAnOpposingPieceAssertAndMarkNothing) {
    Marks marks{};
    EXPECT_DEBUG_DEATH(ComputeLegalDestinations(position.m_board, 1, 2, 0, marks), "IsOwnPiece");
    EXPECT_EQ(marks, Marks{});
    marks[0] = 1;
    EXPECT_DEBUG_DEATH(ComputeDropTargets(position.m_board, marks), "marks == Marks");
}

} // namespace
} // namespace tesu
