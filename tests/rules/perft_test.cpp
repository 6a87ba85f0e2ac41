#include "common/leaves_by_marks.h"
#include "rules/perft.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace tesu {

// A play as a failed comparison shows it: "move 12-7" or "drop 3-14", cells and slots by index.
void PrintTo(const Play& play, std::ostream* out) {
    *out << (play.slot == kBoardMove ? "move " : "drop ")
         << +(play.slot == kBoardMove ? play.from : play.slot) << "-" << +play.to;
}

namespace {

using test::CountLeavesByMarks;
using test::ForEachPlayByMarks;

Position Initial() {
    Position position;
    ResetPosition(position);
    return position;
}

// The counts of the game tree from the start, which any change of the rules would move.
TEST(CountLeaves, FromTheInitialPositionToDepthFive) {
    constexpr std::uint64_t kLeaves[] = {1, 10, 98, 1013, 11443, 146434};
    const Position position = Initial();
    const TurnState state;
    for (int depth = 0; depth <= 5; ++depth) {
        EXPECT_EQ(CountLeaves(position, state, depth), kLeaves[depth]) << "depth " << depth;
    }
}

struct Case {
    const char* name;
    Position position;
    TurnState state;
    int depth;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// Pieces traded, promoted and in both hands, player 2 to move.
Position MidGame() {
    Position position;
    constexpr struct {
        int cell;
        PieceCode code;
    } pieces[] = {{0, 72}, {10, 12}, {20, 42}, {6, 32},  {16, 52}, {12, 21}, {22, 71},
                  {2, 51}, {8, 61},  {18, 22}, {14, 11}, {19, 31}, {4, 41}};
    for (const auto& piece : pieces) {
        position.m_board[piece.cell] = piece.code;
    }
    position.m_hand1[8] = 51;
    position.m_hand2[3] = 52;
    position.m_hand2[0] = 52;
    return position;
}

// Player 1's Ring one step from its far rank, the opposing Ring within reach of a capture.
Position RingsNearTheEnd() {
    Position position;
    position.m_board[CellIndex(2, 1)] = 11;
    position.m_board[CellIndex(3, 2)] = 12;
    position.m_board[CellIndex(0, 4)] = 21;
    position.m_board[CellIndex(4, 3)] = 22;
    position.m_hand2[5] = 72;
    return position;
}

class CountLeavesAgrees : public testing::TestWithParam<Case> {};

TEST_P(CountLeavesAgrees, WithTheCountFromTheMarks) {
    const Case& c = GetParam();
    EXPECT_EQ(CountLeaves(c.position, c.state, c.depth),
              CountLeavesByMarks(c.position, c.state, c.depth));
}

// The same plays as the marks give, in the order ForEachPlay promises, at every node of the
// case's tree but the last ply; CountPlays counts them.
void ExpectPlaysOfTheMarks(const Position& position, const TurnState& state, int depth) {
    std::vector<Play> plays;
    ForEachPlay(position, state, [&](const Play& play) { plays.push_back(play); });
    std::vector<Play> byMarks;
    ForEachPlayByMarks(position, state, [&](const Play& play) { byMarks.push_back(play); });
    ASSERT_EQ(plays, byMarks);
    ASSERT_EQ(CountPlays(position, state), static_cast<int>(plays.size()));
    if (depth > 1) {
        for (const Play& play : plays) {
            Position next = position;
            TurnState nextState = state;
            MakePlay(next, nextState, play);
            ExpectPlaysOfTheMarks(next, nextState, depth - 1);
        }
    }
}

TEST_P(CountLeavesAgrees, ForEachPlayVisitsThePlaysOfTheMarksInOrder) {
    const Case& c = GetParam();
    ExpectPlaysOfTheMarks(c.position, c.state, std::min(c.depth, 3));
}

INSTANTIATE_TEST_SUITE_P(
    Positions, CountLeavesAgrees,
    testing::Values(Case{"initial", Initial(), {}, 5},
                    Case{"mid_game_with_hands", MidGame(), {2, 40, 0, 0, 0}, 3},
                    Case{"ring_arrives_or_is_taken", RingsNearTheEnd(), {1, 20, 0, 0, 0}, 4},
                    Case{"ring_arrived", RingsNearTheEnd(), {2, 21, 1, 0, 0}, 3},
                    Case{"draw_at_the_counter", MidGame(), {2, 298, 0, 0, 0}, 3}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// A finished game has no moves, so nothing lies below it; the position itself is depth 0.
TEST(CountLeaves, FinishedGameHasNoLeaves) {
    TurnState over;
    over.m_gameOver = 1;
    EXPECT_EQ(CountLeaves(Initial(), over, 0), 1u);
    EXPECT_EQ(CountLeaves(Initial(), over, 1), 0u);
    EXPECT_EQ(CountLeaves(Initial(), over, 3), 0u);
}

// Two identical pieces in two slots are two drops onto each empty cell.
TEST(CountLeaves, CountsEveryDropFromEveryOccupiedSlot) {
    Position position;
    position.m_board[CellIndex(0, 0)] = 11;
    position.m_board[CellIndex(4, 4)] = 12;
    const TurnState state;
    const std::uint64_t ringMoves = CountLeaves(position, state, 1);
    position.m_hand1[0] = 21;
    position.m_hand1[1] = 21;
    EXPECT_EQ(CountLeaves(position, state, 1), ringMoves + 2 * 23);
}

} // namespace
} // namespace tesu
