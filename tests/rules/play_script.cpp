/*
 * Replays scripted moves and drops through ExecuteMove and ExecuteDrop, judging each step first
 * because those functions assert their preconditions instead of reporting a refusal. Permitted
 * reads the position and turn state as they stand before the step; PlayScript then changes both in
 * place, so each step is judged against the result of the ones before it. A refused step leaves
 * both as the previous step left them.
 */
#include "play_script.h"

#include "rules/legal.h"

#include <gtest/gtest.h>

namespace tesu::test {

namespace {

testing::AssertionResult Permitted(const Position& position, const TurnState& state,
                                   const Play& play) {
    if (state.m_gameOver != 0) {
        return testing::AssertionFailure() << "the game is over";
    }
    if (!IsOnBoard(play.toFile, play.toRank)) {
        return testing::AssertionFailure() << "destination off the board";
    }
    const PieceCode target = position.m_board[CellIndex(play.toFile, play.toRank)];
    if (play.drop) {
        const Hand& hand = play.fileOrPlayer == 1 ? position.m_hand1 : position.m_hand2;
        // The slot range is tested before the hand is indexed, so a slot of -1 or kHandSlots is
        // refused without reading outside the array.
        if (play.fileOrPlayer != state.m_player || play.rankOrSlot < 0 ||
            play.rankOrSlot >= kHandSlots || hand[play.rankOrSlot] == 0 || target != 0) {
            return testing::AssertionFailure() << "drop not allowed";
        }
        return testing::AssertionSuccess();
    }
    if (!IsOnBoard(play.fileOrPlayer, play.rankOrSlot) ||
        !IsOwnPiece(position.m_board[CellIndex(play.fileOrPlayer, play.rankOrSlot)],
                    state.m_player)) {
        return testing::AssertionFailure() << "origin holds no piece of the side to move";
    }
    // The marks must start at zero, and the ownership test has to come first, since
    // ComputeLegalDestinations asserts that the origin holds a piece of the given player.
    Marks marks{};
    ComputeLegalDestinations(position.m_board, state.m_player, play.fileOrPlayer, play.rankOrSlot,
                             marks);
    if (marks[CellIndex(play.toFile, play.toRank)] != 1) {
        return testing::AssertionFailure() << "destination not legal";
    }
    return testing::AssertionSuccess();
}

} // namespace

MoveOutcome PlayScript(Position& position, TurnState& state, std::span<const Play> plays) {
    MoveOutcome outcome;
    for (std::size_t i = 0; i < plays.size(); ++i) {
        const Play& play = plays[i];
        const testing::AssertionResult permitted = Permitted(position, state, play);
        if (!permitted) {
            ADD_FAILURE() << "step " << i + 1 << ": " << permitted.message();
            return outcome;
        }
        outcome = play.drop ? ExecuteDrop(position, state, play.fileOrPlayer, play.rankOrSlot,
                                          play.toFile, play.toRank)
                            : ExecuteMove(position, state, play.fileOrPlayer, play.rankOrSlot,
                                          play.toFile, play.toRank);
    }
    return outcome;
}

} // namespace tesu::test
