/*
 * Plays complete scripted games from the initial position and compares the final outcome, turn
 * state, board and hands as text. The three games end in the three different ways: a captured
 * Ring, a Ring that arrived, and the draw by turn count. PlayGame feeds the steps to PlayScript
 * one at a time, so that it can notice a game that ends before its last step.
 */
#include "play_script.h"
#include "rules_text.h"

#include <gtest/gtest.h>
#include <vector>

namespace tesu {
namespace {

using test::Drop;
using test::Move;
using test::Play;

// Plays a game from the initial position; every step before the last must leave it running.
MoveOutcome PlayGame(Position& position, TurnState& state, const std::vector<Play>& plays) {
    ResetPosition(position);
    ResetTurnState(state);
    MoveOutcome outcome;
    for (std::size_t i = 0; i < plays.size(); ++i) {
        outcome = test::PlayScript(position, state, std::span{&plays[i], 1});
        // HasFailure is needed besides the two game checks, because a step that PlayScript refuses
        // leaves the game running and would otherwise be followed by the rest of the script. The
        // last step is exempt, as it is expected to end the game.
        if (i + 1 < plays.size() && (outcome.gameResult != GameResult::NoResult ||
                                     state.m_gameOver != 0 || testing::Test::HasFailure())) {
            ADD_FAILURE() << "the game ended early, at step " << i + 1;
            break;
        }
    }
    return outcome;
}

// The Horse goes from (4,4) by way of (3,2) to (2,0), where the opposing Ring 12 still stands. Two
// counted moves take the turn from 1 to 3, and the winning third is not counted. The captured Ring
// goes to no hand, which the outcome shows as hand 0.
TEST(WholeGame, HorseTakesTheRingOnTheThirdMove) {
    Position position;
    TurnState state;
    const MoveOutcome outcome =
        PlayGame(position, state, {Move(4, 4, 3, 2), Move(1, 1, 1, 2), Move(3, 2, 2, 0)});

    EXPECT_EQ(test::OutcomeText(outcome), "captured 12, hand 0 slot 0, placed 71, Player1Wins");
    EXPECT_EQ(test::StateText(state), "player 2, turn 3, arrived 0/0, over 1");
    EXPECT_EQ(test::BoardText(position.m_board), test::BoardText(test::BoardFromText(R"(
        42 22 71 32 72
         . 52  .  .  .
         .  .  . 52  .
         . 51  . 51  .
         . 31 11 21 41)")));
    EXPECT_EQ(test::HandText(position.m_hand1), "");
    EXPECT_EQ(test::HandText(position.m_hand2), "");
}

// Player 2's Ring reaches rank 4 at step 8. The two drops that follow leave the game open, and
// player 1's board move at step 11 then gives player 2 the win. Ten counted steps take the turn
// from 1 to 11. Each captured piece is dropped again, so both hands end empty.
TEST(WholeGame, RingArrivalAnsweredByDropsWinsWithTheNextBoardMove) {
    Position position;
    TurnState state;
    const MoveOutcome outcome = PlayGame(position, state,
                                         {
                                             Move(1, 3, 1, 2),
                                             Move(2, 0, 2, 1),
                                             Move(1, 2, 1, 1), // takes a Triangle into slot 8
                                             Move(2, 1, 2, 2),
                                             Move(4, 4, 3, 2),
                                             Move(2, 2, 2, 3),
                                             Move(3, 2, 4, 4),
                                             Move(2, 3, 3, 4), // arrives, taking the Star
                                             Drop(1, 8, 2, 2),
                                             Drop(2, 9, 2, 1),
                                             Move(0, 4, 0, 3),
                                         });

    EXPECT_EQ(test::OutcomeText(outcome), "captured 0, hand 0 slot 0, placed 41, Player2Wins");
    EXPECT_EQ(test::StateText(state), "player 2, turn 11, arrived 0/1, over 1");
    EXPECT_EQ(test::BoardText(position.m_board), test::BoardText(test::BoardFromText(R"(
        42 22  . 32 72
         . 52 32 51  .
         .  . 51  .  .
         . 51  .  . 41
        71 12 11 21  .)")));
    EXPECT_EQ(test::HandText(position.m_hand1), "");
    EXPECT_EQ(test::HandText(position.m_hand2), "");
}

TEST(WholeGame, HorsesShuttlingUntilThe299thMoveDraw) {
    std::vector<Play> plays;
    for (int i = 0; i < 299; ++i) {
        // Four plies make one round: both Horses go out, then both return. The last index, 298,
        // has 298 / 2 = 149, which is odd, so player 1's Horse ends at home while player 2's stays
        // out on (1,2). The counter goes from 1 to 300.
        const bool out = (i / 2) % 2 == 0;
        if (i % 2 == 0) {
            plays.push_back(out ? Move(4, 4, 3, 2) : Move(3, 2, 4, 4));
        } else {
            plays.push_back(out ? Move(0, 0, 1, 2) : Move(1, 2, 0, 0));
        }
    }
    Position position;
    TurnState state;
    const MoveOutcome outcome = PlayGame(position, state, plays);

    EXPECT_EQ(test::OutcomeText(outcome), "captured 0, hand 0 slot 0, placed 71, DrawnGame");
    EXPECT_EQ(test::StateText(state), "player 2, turn 300, arrived 0/0, over 1");
    EXPECT_EQ(test::BoardText(position.m_board), test::BoardText(test::BoardFromText(R"(
        42 22 12 32  .
         . 52  . 52  .
         .  .  . 72  .
         . 51  . 51  .
        71 31 11 21 41)")));
}

} // namespace
} // namespace tesu
