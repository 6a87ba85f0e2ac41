#pragma once

#include "rules/plays.h"

#include <array>
#include <random>

namespace tesu::bench {

// Plays one game from the initial position, choosing each time uniformly among all board
// moves and drops of the side to move; returns the number of moves and drops made.
inline int PlayRandomGame(std::mt19937& random) {
    // At most 13 pieces on the board with 8 destinations each, and 12 hand slots times 25 cells.
    std::array<Play, 13 * 8 + kHandSlots * kCells> plays;

    Position position;
    TurnState state;
    ResetPosition(position);
    ResetTurnState(state);
    int played = 0;
    while (state.m_gameOver == 0) {
        int count = 0;
        ForEachPlay(position, state, [&](const Play& play) { plays[count++] = play; });
        if (count == 0) {
            break; // the side to move is stuck; no caller could go on either
        }
        MakePlay(position, state, plays[std::uniform_int_distribution<int>{0, count - 1}(random)]);
        ++played;
    }
    return played;
}

} // namespace tesu::bench
