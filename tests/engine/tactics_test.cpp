// Positions whose best play is known: Ring captures in 1, 3 and 5 plies, the arrival win, the
// one play that avoids a loss, a drop that wins, and the draw at turn 300. Each forced win is
// first confirmed by the oracle of forced_win.h, which knows nothing of the engine.

#include "engine/search.h"
#include "forced_win.h"
#include "rules/notation.h"
#include "rules_text.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace tesu::engine {
namespace {

struct Case {
    const char* name;
    const char* board; // as BoardFromText reads it, rank 5 (the top row) first
    const char* hand1 = "";
    const char* hand2 = "";
    int arrived2 = 0;
    Score expected{};
    const char* play = nullptr; // the one right play, when there is one
};

Score Win(int plies) {
    return {Score::Kind::Win, plies};
}
Score Loss(int plies) {
    return {Score::Kind::Loss, plies};
}

// Player 1 is to move in every case.
const Case kCases[] = {
    {"RingCaptureInOne", "12 . . . . / 21 . . . . / . . . . . / . . . . . / . . 11 . .", "", "", 0,
     Win(1), "a4a5"},
    {"RingCaptureInThree", ". . 61 . 12 / . 32 . . . / 22 . 41 . . / . . . . . / . 72 11 . .", "",
     "", 0, Win(3)},
    {"RingCaptureInThreeBesideADisk",
     "12 . 41 . . / . . . . . / . . . 21 . / . . . . . / . 11 . 42 .", "", "", 0, Win(3)},
    {"RingCaptureInFive", ". . . . 12 / . 21 22 . . / . 71 . . . / . . . . . / 11 . . . .", "", "",
     0, Win(5)},
    {"RingCaptureInFiveBetweenSquares",
     "12 . . . . / . . . 21 21 / . . . . . / . . 22 11 . / . . . . .", "", "", 0, Win(5)},
    // Arriving wins with the next board move, and player 2 has no drop to put it off.
    {"ArrivalWinsNextMove", ". . . . . / . . 11 . . / 12 . . . . / . . . . . / . . . . .", "", "",
     0, Win(2)},
    // With a piece in hand player 2 drops, and player 1's next board move wins.
    {"ArrivalWinsAfterADrop", ". . . . . / . . 11 . . / 12 . . . . / . . . . . / . . . . .", "",
     "3:52", 0, Win(3)},
    // Player 2's Ring has arrived: only its capture saves player 1, and it wins.
    {"ArrivedRingTaken", ". . . . . / . . 11 . . / . . . . . / . . 41 . . / . . 12 . .", "", "", 1,
     Win(1), "c2c1"},
    {"ArrivedRingOutOfReach", ". . . . . / . . 11 . . / . . . . . / . . . . . / . . 12 . .", "", "",
     1, Loss(1)},
    {"OnlyPlayAvoidingLoss",
     ". . . 22 . / . . . 12 . / . . . . . / 32 . . . 11 / 61 . . 62 .",
     "",
     "",
     0,
     {},
     "e2d1"},
    {"OnlyPlayAvoidingLossBesideAHorse",
     "71 . . . . / . 12 . . . / . . 62 . . / . 11 . . . / . . 32 . .",
     "",
     "",
     0,
     {},
     "b2c1"},
    {"DropWins", ". . . . . / . . . . 12 / . . 61 . . / . . 11 . . / 22 . . . .", "4:41", "", 0,
     Win(3)},
    {"DropWinsBesideAHorse", ". . . 12 72 / . . . . 21 / . . . . . / 32 41 . . 11 / . . . . .",
     "4:41", "", 0, Win(3)},
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

Position PositionOf(const Case& c) {
    Position position;
    position.m_board = tesu::test::BoardFromText(c.board);
    position.m_hand1 = tesu::test::HandFromText(c.hand1);
    position.m_hand2 = tesu::test::HandFromText(c.hand2);
    return position;
}

// Checks the case by the oracle: a win in exactly so many plies, or a loss, or one play alone
// after which player 2 has no win within four plies.
void ConfirmByOracle(const Case& c, const Position& position, const TurnState& state) {
    using test::WinsWithin;
    if (c.expected.kind == Score::Kind::Win) {
        ASSERT_EQ(test::PliesToWin(position, state, c.expected.value), c.expected.value);
    } else if (c.expected.kind == Score::Kind::Loss) {
        ASSERT_TRUE(WinsWithin(position, state, 2, c.expected.value));
        ASSERT_FALSE(WinsWithin(position, state, 2, c.expected.value - 1));
    } else {
        std::string saving;
        ForEachPlay(position, state, [&](const Play& play) {
            Position next = position;
            TurnState nextState = state;
            const MoveOutcome outcome = MakePlay(next, nextState, play);
            if (outcome.gameResult == GameResult::NoResult && !WinsWithin(next, nextState, 2, 4)) {
                saving += std::string(TextOfPlay(position, 1, play).View()) + " ";
            }
        });
        ASSERT_EQ(saving, std::string(c.play) + " ");
    }
}

class Tactics : public testing::TestWithParam<Case> {};

TEST_P(Tactics, EngineFindsTheKnownResult) {
    const Case& c = GetParam();
    const Position position = PositionOf(c);
    TurnState state;
    state.m_kingArrived2 = c.arrived2;
    ConfirmByOracle(c, position, state);

    Engine engine;
    const SearchResult result = engine.Search(position, state, {.depth = 8});
    ASSERT_TRUE(result.hasMove);
    const std::string played{TextOfPlay(position, 1, result.best).View()};
    if (c.expected.kind == Score::Kind::Centipawns) {
        // Saved for as far as the oracle looks; the engine may see a loss further on.
        EXPECT_FALSE(result.info.score.kind == Score::Kind::Loss && result.info.score.value <= 5)
            << played << " loses in " << result.info.score.value;
    } else {
        EXPECT_EQ(result.info.score.kind, c.expected.kind) << played;
        EXPECT_EQ(result.info.score.value, c.expected.value) << played;
    }
    if (c.play != nullptr) {
        EXPECT_EQ(played, c.play);
    }
    // No board move wins a drop case as fast: the oracle found none without the hand.
    if (std::string(c.name).starts_with("Drop")) {
        Position empty = position;
        empty.m_hand1.fill(0);
        EXPECT_EQ(test::PliesToWin(empty, state, c.expected.value), 0);
        EXPECT_NE(result.best.slot, kBoardMove) << played;
    }
    if (std::string(c.name).starts_with("Arrival")) {
        EXPECT_EQ(position.m_board[result.best.from], MakeCode(Ring, 1)) << played;
        EXPECT_EQ(RankOf(result.best.to), 0) << played;
    }
}

INSTANTIATE_TEST_SUITE_P(Positions, Tactics, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

// Whatever the material, a position that can only end in the draw at turn 300 is worth
// exactly nothing; the same position far from the draw is not.
TEST(Tactics, DrawAtTurn300IsExact) {
    Position position;
    ResetPosition(position);
    position.m_hand1 = tesu::test::HandFromText("0:21 2:31 4:41");
    TurnState state;
    Engine engine;
    for (const int turn : {kDrawTurn - 1, kDrawTurn - 2}) {
        state.m_turn = turn;
        const SearchResult result = engine.Search(position, state, {.depth = 6});
        ASSERT_TRUE(result.hasMove);
        EXPECT_EQ(result.info.score.kind, Score::Kind::Centipawns);
        EXPECT_EQ(result.info.score.value, 0) << "turn " << turn;
    }
    state.m_turn = 100;
    const SearchResult early = engine.Search(position, state, {.depth = 4});
    EXPECT_EQ(early.info.score.kind, Score::Kind::Centipawns);
    EXPECT_GT(early.info.score.value, 500);
}

TEST(Tactics, FinishedGameHasNoMove) {
    Position position;
    ResetPosition(position);
    TurnState state;
    state.m_gameOver = 1;
    Engine engine;
    EXPECT_FALSE(engine.Search(position, state, {.depth = 3}).hasMove);
}

} // namespace
} // namespace tesu::engine
