#pragma once

#include "rules/plays.h"

#include <array>
#include <random>

namespace tesu::bench {

// Plays one game from the initial position, choosing each time uniformly among all board
// moves and drops of the side to move, and shows each play, with the position and turn it is
// made from, to the watcher before making it; returns the number of moves and drops made.
template <class Watcher> int PlayRandomGame(std::mt19937& random, Watcher&& watch) {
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
        const Play& play = plays[std::uniform_int_distribution<int>{0, count - 1}(random)];
        watch(position, state, play);
        MakePlay(position, state, play);
        ++played;
    }
    return played;
}

inline int PlayRandomGame(std::mt19937& random) {
    return PlayRandomGame(random, [](const Position&, const TurnState&, const Play&) {});
}

} // namespace tesu::bench
