#pragma once

// An oracle for the tactical positions, apart from the engine: whether a player can force a
// win within a number of plies, by trying every play of every line through the rules.

#include "rules/plays.h"

namespace tesu::engine::test {

// True when `player` wins within `plies` plies from the position whatever the other side
// does: some play of its own, or every play of the other side, leads there.
inline bool WinsWithin(const Position& position, const TurnState& state, int player, int plies) {
    if (plies == 0) {
        return false;
    }
    const GameResult win = player == 1 ? GameResult::Player1Wins : GameResult::Player2Wins;
    const bool own = state.m_player == player;
    bool any = false;
    bool all = true;
    int plays = 0;
    ForEachPlay(position, state, [&](const Play& play) {
        if ((own && any) || (!own && !all)) {
            return;
        }
        ++plays;
        Position next = position;
        TurnState nextState = state;
        const MoveOutcome outcome = MakePlay(next, nextState, play);
        const bool wins =
            outcome.gameResult == win || (outcome.gameResult == GameResult::NoResult &&
                                          WinsWithin(next, nextState, player, plies - 1));
        any = any || wins;
        all = all && wins;
    });
    return own ? any : all && plays > 0;
}

// The fewest plies in which the side to move forces a win, up to `most`; 0 if it cannot.
inline int PliesToWin(const Position& position, const TurnState& state, int most) {
    for (int plies = 1; plies <= most; ++plies) {
        if (WinsWithin(position, state, state.m_player, plies)) {
            return plies;
        }
    }
    return 0;
}

} // namespace tesu::engine::test
