/*
 * Checks the marks that the rules set for one piece's destinations and for drops. Each destination
 * case parses a drawn board, runs ComputeLegalDestinations for a single piece and compares the
 * marks with a list of cells turned into marks by MarksOf. Both sides are compared as text, so a
 * missing cell and an extra cell both fail and the message shows the two boards. The drop tests do
 * the same with ComputeDropTargets, which needs no piece or player.
 */
#include "rules/legal.h"
#include "rules_text.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace tesu {
namespace {

// File comes before rank, the same order CellIndex takes. In a drawn board file 4 is at the left,
// so {0, 4} is the bottom right cell.
struct Cell {
    int file;
    int rank;
};

// Starts from cleared marks, so a cell that is not listed is expected to stay unmarked. An empty
// list therefore means the piece cannot move at all.
Marks MarksOf(const std::vector<Cell>& cells) {
    Marks marks{};
    for (const Cell& cell : cells) {
        marks[CellIndex(cell.file, cell.rank)] = 1;
    }
    return marks;
}

// Rank 0 is the top row and files run from 4 down to 0, which puts player 2's Ring, 12, on {2, 0}
// and player 1's Ring, 11, on {2, 4}. Player 1's Triangles advance towards rank 0, player 2's
// towards rank 4.
constexpr const char* kInitial = R"(
    42 22 12 32 72
     . 52  . 52  .
     .  .  .  .  .
     . 51  . 51  .
    71 31 11 21 41)";

struct DestinationCase {
    const char* name;
    const char* board;
    int player;
    // Must hold a piece of the player above, since the case asks for that player's moves from this
    // cell.
    Cell piece;
    // The order of the cells does not matter, because they are turned into marks before the
    // comparison.
    std::vector<Cell> destinations;
};

// The case's name stands for it in test names and messages.
void PrintTo(const DestinationCase& c, std::ostream* os) {
    *os << c.name;
}

class Destinations : public testing::TestWithParam<DestinationCase> {};

TEST_P(Destinations, MarksExactlyTheReachableCells) {
    const DestinationCase& row = GetParam();
    const Board board = test::BoardFromText(row.board);
    // Cleared first, so the comparison shows only what the call below marks.
    Marks marks{};
    ComputeLegalDestinations(board, row.player, row.piece.file, row.piece.rank, marks);
    EXPECT_EQ(test::MarksText(marks), test::MarksText(MarksOf(row.destinations)));
}

// In SquareRayStopsBeforeOwnPieceAndOnOpponent the middle rank reads 22 . 21 . 11. From file 2 the
// Square reaches file 1 and stops before its own Ring on file 0; the other way it passes file 3
// and may take the 22 on file 4. In TriangleCapturesOnlyStraightAhead just {2, 2} is marked,
// although opposing pieces also stand diagonally ahead.
const DestinationCase kDestinationCases[] = {
    {"Player1RingInitial", kInitial, 1, {2, 4}, {{2, 3}}},
    {"Player1SquareInitialBoxedIn", kInitial, 1, {1, 4}, {}},
    {"Player1StarInitial", kInitial, 1, {3, 4}, {{2, 3}, {1, 2}, {0, 1}, {4, 3}}},
    {"Player1DiskInitial", kInitial, 1, {0, 4}, {{0, 3}}},
    {"Player1HorseInitial", kInitial, 1, {4, 4}, {{3, 2}, {2, 3}}},
    {"Player1TriangleInitialFile1", kInitial, 1, {1, 3}, {{1, 2}}},
    {"Player1TriangleInitialFile3", kInitial, 1, {3, 3}, {{3, 2}}},
    {"Player2RingInitial", kInitial, 2, {2, 0}, {{2, 1}}},
    {"Player2SquareInitialBoxedIn", kInitial, 2, {3, 0}, {}},
    {"Player2StarInitial", kInitial, 2, {1, 0}, {{2, 1}, {3, 2}, {4, 3}, {0, 1}}},
    {"Player2DiskInitial", kInitial, 2, {4, 0}, {{4, 1}}},
    {"Player2HorseInitial", kInitial, 2, {0, 0}, {{1, 2}, {2, 1}}},
    {"Player2TriangleInitialFile1", kInitial, 2, {1, 1}, {{1, 2}}},
    {"Player2TriangleInitialFile3", kInitial, 2, {3, 1}, {{3, 2}}},
    {"SquareAloneReachesItsFileAndRank",
     R"(. . . . .   . . . . .   . . 21 . .   . . . . .   . . . . .)",
     1,
     {2, 2},
     {{2, 0}, {2, 1}, {2, 3}, {2, 4}, {0, 2}, {1, 2}, {3, 2}, {4, 2}}},
    {"SquareRayStopsBeforeOwnPieceAndOnOpponent",
     R"(. . . . .   . . . . .   22 . 21 . 11   . . . . .   . . . . .)",
     1,
     {2, 2},
     {{1, 2}, {3, 2}, {4, 2}, {2, 0}, {2, 1}, {2, 3}, {2, 4}}},
    {"Player2SquareRayStopsBeforeOwnPieceAndOnOpponent",
     R"(. . 12 . .   . . . . .   . . 22 . .   . . 31 . .   . . . . .)",
     2,
     {2, 2},
     {{2, 1}, {2, 3}, {0, 2}, {1, 2}, {3, 2}, {4, 2}}},
    {"StarFromCornerRunsToTheOppositeCorner",
     R"(. . . . 31   . . . . .   . . . . .   . . . . .   . . . . .)",
     1,
     {0, 0},
     {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
    {"StarDiagonalsStopOnOpponentAndBeforeOwnPiece",
     R"(. . . . .   . 41 . 42 .   . . 32 . .   . . . . .   12 . . . 11)",
     2,
     {2, 2},
     {{3, 1}, {3, 3}, {1, 3}, {0, 4}}},
    {"HorseFromCornerHasTwoJumps",
     R"(. . . . 71   . . . . .   . . . . .   . . . . .   . . . . .)",
     1,
     {0, 0},
     {{1, 2}, {2, 1}}},
    {"HorseInCentreJumpsOverSurroundingPieces",
     R"(. . . . .   . 42 11 52 .   . 21 72 31 .   . 41 12 51 .   . . . . .)",
     2,
     {2, 2},
     {{0, 1}, {0, 3}, {1, 0}, {1, 4}, {3, 0}, {3, 4}, {4, 1}, {4, 3}}},
    {"HorseCapturesByJumpButNeverLandsOnOwnPiece",
     R"(. . . . .   . 11 . 12 .   . . . . .   . . 71 . .   . . . . .)",
     1,
     {2, 3},
     {{0, 2}, {0, 4}, {1, 1}, {4, 2}, {4, 4}}},
    {"TriangleBlockedByOwnPiece",
     R"(. . . . .   . . . . .   . . 11 . .   . . 51 . .   . . . . .)",
     1,
     {2, 3},
     {}},
    {"TriangleCapturesOnlyStraightAhead",
     R"(. . . . .   . . . . .   . 42 12 22 .   . . 51 . .   . . . . .)",
     1,
     {2, 3},
     {{2, 2}}},
    {"Player2TriangleStepsTowardRank4",
     R"(. . . . .   . . 52 . .   . . . . .   . . . . .   . . . . .)",
     2,
     {2, 1},
     {{2, 2}}},
    {"Player1TriangleDroppedOnFarRankIsStuck",
     R"(. . 51 . .   . . . . .   . . . . .   . . . . .   . . . . .)",
     1,
     {2, 0},
     {}},
    {"Player2TriangleDroppedOnFarRankIsStuck",
     R"(. . . . .   . . . . .   . . . . .   . . . . .   . . 52 . .)",
     2,
     {2, 4},
     {}},
    {"CircledTriangleMovesLikeRing",
     R"(. . . . .   . . 62 . .   . . . . .   . . . . .   . . . . .)",
     2,
     {2, 1},
     {{1, 0}, {2, 0}, {3, 0}, {1, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}}},
    {"CircledTriangleInCornerCapturesNeighbour",
     R"(. . . 12 61   . . . 11 .   . . . . .   . . . . .   . . . . .)",
     1,
     {0, 0},
     {{1, 0}, {0, 1}}},
    {"RingMayStepNextToOpposingPieces",
     R"(. . . . .   . 22 . 32 .   . . 11 . .   . 12 . 42 .   . . . . .)",
     1,
     {2, 2},
     {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}}},
};

// GoogleTest accepts only letters, digits and underscores in these names and needs them unique
// within the suite, so a new case must follow that.
INSTANTIATE_TEST_SUITE_P(Rules, Destinations, testing::ValuesIn(kDestinationCases),
                         [](const auto& info) { return std::string{info.param.name}; });

// The 5 by 5 board starts with 7 pieces a side, which leaves 25 - 14 = 11 cells.
TEST(DropTargets, AreTheElevenEmptyCellsOfTheInitialPosition) {
    Marks marks{};
    ComputeDropTargets(test::BoardFromText(kInitial), marks);
    EXPECT_EQ(test::MarksText(marks), test::MarksText(MarksOf({{0, 1},
                                                               {0, 2},
                                                               {0, 3},
                                                               {1, 2},
                                                               {2, 1},
                                                               {2, 2},
                                                               {2, 3},
                                                               {3, 2},
                                                               {4, 1},
                                                               {4, 2},
                                                               {4, 3}})));
}

// Only emptiness decides a drop target. A far rank stays open even though a Triangle dropped there
// can never step on, and so do the cells around either Ring.
TEST(DropTargets, IncludeFarRanksAndCellsNextToTheOpposingRing) {
    Marks marks{};
    ComputeDropTargets(test::BoardFromText(R"(
        . . 12 . .
        . . .  . .
        . . .  . .
        . . .  . .
        . . 11 . .)"),
                       marks);
    // Left without values here; fill sets each cell before the two Ring cells are cleared, leaving
    // 23 marked.
    Marks expected;
    expected.fill(1);
    expected[CellIndex(2, 0)] = 0;
    expected[CellIndex(2, 4)] = 0;
    EXPECT_EQ(test::MarksText(marks), test::MarksText(expected));
}

} // namespace
} // namespace tesu
