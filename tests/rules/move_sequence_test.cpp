/*
 * Plays short scripts from a given position and checks everything the rules may change: board,
 * both hands, turn state and the outcome of the last play. Each case is parsed from text, run
 * through PlayScript and compared as text again, so a failure reads like the table. The cases
 * cover captures into the hand, promotion, the ways a Ring can win and the draw by move counter.
 * State carries over from play to play within a script, so later plays depend on the earlier ones.
 * A separate test covers ResetTurnState.
 */
#include "play_script.h"
#include "rules_text.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace tesu {
namespace {

using test::Drop;
using test::Move;
using test::Play;

// Boards as drawn, rank 0 first, each rank from file 4 to file 0.
struct SequenceCase {
    const char* name;
    // Ranks are parted by a slash, so "12 . 42 . 42 / ..." puts 12 on file 4 and a 42 on each of
    // files 2 and 0 of rank 0.
    const char* board;
    // Holds slot:code pairs, such as "8:51 9:51" for Triangles in slots 8 and 9; an empty string
    // is an empty hand.
    const char* hand1;
    const char* hand2;
    // The values are the side to move, the move counter, the arrival flags of player 1's and
    // player 2's Rings, and the game-over flag. A case may start late, for example at counter 298,
    // to reach the draw in a few plays.
    TurnState state;
    // Move takes file and rank of the start, then of the target; Drop takes the player, the hand
    // slot, then file and rank. The plays must alternate sides, starting with the player in the
    // state above.
    std::vector<Play> plays;
    const char* expectedBoard;
    // Compared directly with what HandText prints, unlike the board, so it has to be spelled the
    // same way: slots in ascending order with one space between pairs.
    const char* expectedHand1;
    const char* expectedHand2;
    // The side to move changes even when the play ends the game, but the counter stands still on a
    // win: taking the Ring at turn 57 as player 1 gives {2, 57, 0, 0, 1}. A draw does advance it,
    // to 300.
    TurnState expectedState;
    // Lists the captured code, the hand and slot it went to, the code now on the target cell, and
    // the result. {32, 1, 2, 61, kNone} is a Triangle that took a 32 into slot 2 of hand 1 and
    // promoted. Without a capture the first three are 0; a captured Ring is reported as captured,
    // but with hand and slot 0.
    MoveOutcome lastOutcome;
};

// The case's name stands for it in test names and messages.
void PrintTo(const SequenceCase& c, std::ostream* os) {
    *os << c.name;
}

// Also the result of a play that brings a Ring to the far rank while the game goes on.
constexpr GameResult kNone = GameResult::NoResult;
constexpr GameResult kPlayer1 = GameResult::Player1Wins;
constexpr GameResult kPlayer2 = GameResult::Player2Wins;
constexpr GameResult kDraw = GameResult::DrawnGame;

class MoveSequence : public testing::TestWithParam<SequenceCase> {};

TEST_P(MoveSequence, LeavesTheExpectedPositionTurnStateAndOutcome) {
    const SequenceCase& row = GetParam();
    Position position{test::BoardFromText(row.board), test::HandFromText(row.hand1),
                      test::HandFromText(row.hand2)};
    // A copy, because the script advances the state while the table row is const.
    TurnState state = row.state;

    // Only the last play's outcome comes back; what earlier plays did shows through the position
    // and state checked below.
    const MoveOutcome outcome = test::PlayScript(position, state, row.plays);

    // The expected board is parsed and printed again, so its spacing in the table need not match
    // BoardText's output.
    EXPECT_EQ(test::BoardText(position.m_board),
              test::BoardText(test::BoardFromText(row.expectedBoard)));
    EXPECT_EQ(test::HandText(position.m_hand1), row.expectedHand1);
    EXPECT_EQ(test::HandText(position.m_hand2), row.expectedHand2);
    EXPECT_EQ(test::StateText(state), test::StateText(row.expectedState));
    EXPECT_EQ(test::OutcomeText(outcome), test::OutcomeText(row.lastOutcome));
}

// An arrived Ring does not win at once. It sets its flag, and the next board move by either side
// ends the game in its favour, unless that move captures the Ring. Drops only postpone this: in
// the case with two drops the counter runs 1, 2, 3, 4 and player 2's board move then gives player
// 1 the win. Wins come before the draw: at counter 299 a Ring capture wins, while a mere arrival
// or a drop brings the counter to 300 and draws.
const SequenceCase kSequenceCases[] = {
    // Capture into the hand.
    {"SquareCapturesTwoDisksIntoSlots4Then5",
     "12 . 42 . 42 / . . . . . / . . 21 . . / . . . . . / . . . . 11",
     "",
     "",
     {1, 1, 0, 0, 0},
     {Move(2, 2, 2, 0), Move(4, 0, 4, 1), Move(2, 0, 0, 0)},
     ". . . . 21 / 12 . . . . / . . . . . / . . . . . / . . . . 11",
     "4:41 5:41",
     "",
     {2, 4, 0, 0, 0},
     {42, 1, 5, 21, kNone}},
    {"CapturedCircledTriangleEntersAsTriangleInFirstFreeSlot",
     ". . . . 12 / . . . . . / . . . . . / . . 41 . . / 11 . 62 . .",
     "8:51",
     "",
     {1, 7, 0, 0, 0},
     {Move(2, 3, 2, 4)},
     ". . . . 12 / . . . . . / . . . . . / . . . . . / 11 . 41 . .",
     "8:51 9:51",
     "",
     {2, 8, 0, 0, 0},
     {62, 1, 9, 41, kNone}},
    {"Player2CapturesTriangleIntoSlot3",
     ". . 22 . 12 / . . . . . / . . 51 . . / . . . . . / 11 . . . .",
     "",
     "",
     {2, 10, 0, 0, 0},
     {Move(2, 0, 2, 2)},
     ". . . . 12 / . . . . . / . . 22 . . / . . . . . / 11 . . . .",
     "",
     "3:52",
     {1, 11, 0, 0, 0},
     {51, 2, 3, 22, kNone}},
    {"Player2CapturesCircledTriangleIntoSlot3",
     ". . 61 . 12 / . . 42 . . / . . . . . / . . . . . / 11 . . . .",
     "",
     "",
     {2, 10, 0, 0, 0},
     {Move(2, 1, 2, 0)},
     ". . 42 . 12 / . . . . . / . . . . . / . . . . . / 11 . . . .",
     "",
     "3:52",
     {1, 11, 0, 0, 0},
     {61, 2, 3, 42, kNone}},
    {"SlotEmptiedByDropIsRefilledFirst",
     ". . . . 12 / . . . . . / . . 52 . . / . . 41 . . / 11 . . . .",
     "8:51 9:51",
     "",
     {1, 1, 0, 0, 0},
     {Drop(1, 8, 4, 2), Move(0, 0, 0, 1), Move(2, 3, 2, 2)},
     ". . . . . / . . . . 12 / 51 . 41 . . / . . . . . / 11 . . . .",
     "8:51 9:51",
     "",
     {2, 4, 0, 0, 0},
     {52, 1, 8, 41, kNone}},
    // Promotion.
    {"Player1TrianglePromotesOnRank0",
     "12 . . . . / . . 51 . . / . . . . . / . . . . . / . . . . 11",
     "",
     "",
     {1, 1, 0, 0, 0},
     {Move(2, 1, 2, 0)},
     "12 . 61 . . / . . . . . / . . . . . / . . . . . / . . . . 11",
     "",
     "",
     {2, 2, 0, 0, 0},
     {0, 0, 0, 61, kNone}},
    {"Player1TrianglePromotesWhenCapturingOnRank0",
     "12 . 32 . . / . . 51 . . / . . . . . / . . . . . / . . . . 11",
     "",
     "",
     {1, 1, 0, 0, 0},
     {Move(2, 1, 2, 0)},
     "12 . 61 . . / . . . . . / . . . . . / . . . . . / . . . . 11",
     "2:31",
     "",
     {2, 2, 0, 0, 0},
     {32, 1, 2, 61, kNone}},
    {"Player2TrianglePromotesWhenCapturingOnRank4",
     "12 . . . . / . . . . . / . . . . . / . . 52 . . / . . 21 . 11",
     "",
     "",
     {2, 6, 0, 0, 0},
     {Move(2, 3, 2, 4)},
     "12 . . . . / . . . . . / . . . . . / . . . . . / . . 62 . 11",
     "",
     "11:22",
     {1, 7, 0, 0, 0},
     {21, 2, 11, 62, kNone}},
    {"CircledTriangleStaysPromotedOffTheFarRank",
     "12 . 61 . . / . . . . . / . . . . . / . . . . . / . . . . 11",
     "",
     "",
     {1, 1, 0, 0, 0},
     {Move(2, 0, 1, 1)},
     "12 . . . . / . . . 61 . / . . . . . / . . . . . / . . . . 11",
     "",
     "",
     {2, 2, 0, 0, 0},
     {0, 0, 0, 61, kNone}},
    {"TriangleDroppedOnFarRankStaysTriangle",
     "12 . . . . / . . . . . / . . . . . / . . . . . / . . . . 11",
     "8:51",
     "3:52",
     {1, 1, 0, 0, 0},
     {Drop(1, 8, 2, 0), Drop(2, 3, 2, 4)},
     "12 . 51 . . / . . . . . / . . . . . / . . . . . / . . 52 . 11",
     "",
     "",
     {1, 3, 0, 0, 0},
     {0, 0, 0, 52, kNone}},
    // Winning by capturing the Ring.
    {"RingCaptureWinsAtOnceWithoutAdvancingTheCounter",
     ". . 12 . . / . . 41 . . / . . . . . / . . . . . / . . 11 . .",
     "",
     "",
     {1, 57, 0, 0, 0},
     {Move(2, 1, 2, 0)},
     ". . 41 . . / . . . . . / . . . . . / . . . . . / . . 11 . .",
     "",
     "",
     {2, 57, 0, 0, 1},
     {12, 0, 0, 41, kPlayer1}},
    {"RingCaptureWinsEvenWhenTheOpposingRingHasArrived",
     ". . . . . / . . . . . / 11 . . . . / . . . . . / . . 12 41 .",
     "",
     "",
     {1, 40, 0, 1, 0},
     {Move(1, 4, 2, 4)},
     ". . . . . / . . . . . / 11 . . . . / . . . . . / . . 41 . .",
     "",
     "",
     {2, 40, 0, 1, 1},
     {12, 0, 0, 41, kPlayer1}},
    {"RingArrivingByCapturingTheRingWinsByCapture",
     ". . 12 . . / . . 11 . . / . . . . . / . . . . . / . . . . .",
     "",
     "",
     {1, 9, 0, 0, 0},
     {Move(2, 1, 2, 0)},
     ". . 11 . . / . . . . . / . . . . . / . . . . . / . . . . .",
     "",
     "",
     {2, 9, 0, 0, 1},
     {12, 0, 0, 11, kPlayer1}},
    // Winning by bringing the Ring to the far rank.
    {"RingArrivalWithCaptureSetsTheFlagAndGameGoesOn",
     "12 . 32 . . / . . 11 . . / . . . . . / . . . . . / . . . . .",
     "",
     "",
     {1, 5, 0, 0, 0},
     {Move(2, 1, 2, 0)},
     "12 . 11 . . / . . . . . / . . . . . / . . . . . / . . . . .",
     "2:31",
     "",
     {2, 6, 1, 0, 0},
     {32, 1, 2, 11, kNone}},
    {"ArrivedRingCapturedByTheNextMoveWinsForTheCaptor",
     "12 . . . . / . . 11 42 . / . . . . . / . . . . . / . . . . .",
     "",
     "",
     {1, 1, 0, 0, 0},
     {Move(2, 1, 2, 0), Move(1, 1, 2, 0)},
     "12 . 42 . . / . . . . . / . . . . . / . . . . . / . . . . .",
     "",
     "",
     {1, 2, 1, 0, 1},
     {11, 0, 0, 42, kPlayer2}},
    {"ArrivedRingWinsOnAnyOtherBoardMoveOfTheOpponent",
     "12 . . . . / . . 11 42 31 / . . . . . / . . . . . / . . . . .",
     "",
     "",
     {1, 1, 0, 0, 0},
     {Move(2, 1, 2, 0), Move(1, 1, 0, 1)},
     "12 . 11 . . / . . . . 42 / . . . . . / . . . . . / . . . . .",
     "",
     "9:32",
     {1, 2, 1, 0, 1},
     {31, 2, 9, 42, kPlayer1}},
    {"ArrivedRingAnsweredByDropWinsWithTheOwnNextBoardMove",
     "12 . . . . / . . 11 . . / . . . . . / . . . . . / . . . . .",
     "",
     "3:52",
     {1, 1, 0, 0, 0},
     {Move(2, 1, 2, 0), Drop(2, 3, 3, 3), Move(2, 0, 2, 1)},
     "12 . . . . / . . 11 . . / . . . . . / . 52 . . . / . . . . .",
     "",
     "",
     {2, 3, 1, 0, 1},
     {0, 0, 0, 11, kPlayer1}},
    {"ArrivedRingAnsweredByTwoDropsWinsWithTheOpponentsBoardMove",
     "12 . . . . / . . 11 . . / . . . . . / . . . . . / . . . . .",
     "4:41",
     "3:52",
     {1, 1, 0, 0, 0},
     {Move(2, 1, 2, 0), Drop(2, 3, 3, 3), Drop(1, 4, 0, 3), Move(4, 0, 4, 1)},
     ". . 11 . . / 12 . . . . / . . . . . / . 52 . . 41 / . . . . .",
     "",
     "",
     {1, 4, 1, 0, 1},
     {0, 0, 0, 12, kPlayer1}},
    {"Player2RingArrivalWinsOnPlayer1sNextBoardMove",
     ". . . . . / . . . . . / 11 . . . . / . . 12 . . / . . . . .",
     "",
     "",
     {2, 20, 0, 0, 0},
     {Move(2, 3, 2, 4), Move(4, 2, 4, 1)},
     ". . . . . / 11 . . . . / . . . . . / . . . . . / . . 12 . .",
     "",
     "",
     {2, 21, 0, 1, 1},
     {0, 0, 0, 11, kPlayer2}},
    // The counter and the draw.
    {"DrawExactlyWhenThe299thMoveBringsTheCounterTo300",
     ". . 12 . . / . . . . . / . . . . . / . . . . . / . . 11 . .",
     "",
     "",
     {1, 298, 0, 0, 0},
     {Move(2, 4, 2, 3), Move(2, 0, 2, 1)},
     ". . . . . / . . 12 . . / . . . . . / . . 11 . . / . . . . .",
     "",
     "",
     {1, 300, 0, 0, 1},
     {0, 0, 0, 12, kDraw}},
    {"DrawWhenThe299thTurnIsADrop",
     ". . 12 . . / . . . . . / . . . . . / . . . . . / . . 11 . .",
     "5:41",
     "",
     {1, 299, 0, 0, 0},
     {Drop(1, 5, 0, 2)},
     ". . 12 . . / . . . . . / . . . . 41 / . . . . . / . . 11 . .",
     "",
     "",
     {2, 300, 0, 0, 1},
     {0, 0, 0, 41, kDraw}},
    {"WinningMoveOnTurn299IsAWinNotADraw",
     ". . 12 . . / . . 41 . . / . . . . . / . . . . . / . . 11 . .",
     "",
     "",
     {1, 299, 0, 0, 0},
     {Move(2, 1, 2, 0)},
     ". . 41 . . / . . . . . / . . . . . / . . . . . / . . 11 . .",
     "",
     "",
     {2, 299, 0, 0, 1},
     {12, 0, 0, 41, kPlayer1}},
    {"RingArrivalOnTurn299IsADraw",
     "12 . . . . / . . 11 . . / . . . . . / . . . . . / . . . . .",
     "",
     "",
     {1, 299, 0, 0, 0},
     {Move(2, 1, 2, 0)},
     "12 . 11 . . / . . . . . / . . . . . / . . . . . / . . . . .",
     "",
     "",
     {2, 300, 1, 0, 1},
     {0, 0, 0, 11, kDraw}},
    {"DropAfterRingArrivalReaching300IsADraw",
     "12 . 11 . . / . . . . . / . . . . . / . . . . . / . . . . .",
     "",
     "3:52",
     {2, 299, 1, 0, 0},
     {Drop(2, 3, 2, 2)},
     "12 . 11 . . / . . . . . / . . 52 . . / . . . . . / . . . . .",
     "",
     "",
     {1, 300, 1, 0, 1},
     {0, 0, 0, 52, kDraw}},
};

// The case name becomes part of the test name, so it must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Rules, MoveSequence, testing::ValuesIn(kSequenceCases),
                         [](const auto& info) { return std::string{info.param.name}; });

TEST(ResetTurnState, RestoresTheStateOfAFreshGame) {
    // Each value except player 2's arrival flag differs from a fresh game's, so a field the reset
    // forgot would show in the text.
    TurnState state{2, 300, 1, 0, 1};
    ResetTurnState(state);
    EXPECT_EQ(test::StateText(state), "player 1, turn 1, arrived 0/0, over 0");
}

} // namespace
} // namespace tesu
