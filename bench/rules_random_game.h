#pragma once

#include "rules/legal.h"
#include "rules/turn.h"

#include <array>
#include <cstdint>
#include <random>

namespace tesu::bench {

struct Choice {
    std::int8_t slot; // hand slot of a drop, -1 for a board move
    std::int8_t from; // origin cell of a board move
    std::int8_t to;
};

// Plays one game from the initial position, choosing each time uniformly among all board
// moves and drops of the side to move, and shows each choice, with the position and turn it
// is made from, to the watcher before making it; returns the number of moves and drops made.
template <class Watcher> int PlayRandomGame(std::mt19937& random, Watcher&& watch) {
    // At most 13 pieces on the board with 8 destinations each, and 12 hand slots times 25 cells.
    std::array<Choice, 13 * 8 + kHandSlots * kCells> choices;

    Position position;
    TurnState state;
    ResetPosition(position);
    ResetTurnState(state);
    int played = 0;
    while (state.m_gameOver == 0) {
        int count = 0;
        for (int cell = 0; cell < kCells; ++cell) {
            if (!IsOwnPiece(position.m_board[cell], state.m_player)) {
                continue;
            }
            Marks marks{};
            ComputeLegalDestinations(position.m_board, state.m_player, cell / kRanks, cell % kRanks,
                                     marks);
            for (int to = 0; to < kCells; ++to) {
                if (marks[to] != 0) {
                    choices[count++] = {-1, static_cast<std::int8_t>(cell),
                                        static_cast<std::int8_t>(to)};
                }
            }
        }
        const Hand& hand = state.m_player == 1 ? position.m_hand1 : position.m_hand2;
        Marks empty{};
        ComputeDropTargets(position.m_board, empty);
        for (int slot = 0; slot < kHandSlots; ++slot) {
            if (hand[slot] == 0) {
                continue;
            }
            for (int to = 0; to < kCells; ++to) {
                if (empty[to] != 0) {
                    choices[count++] = {static_cast<std::int8_t>(slot), 0,
                                        static_cast<std::int8_t>(to)};
                }
            }
        }
        if (count == 0) {
            break; // the side to move is stuck; no caller could go on either
        }
        const Choice choice = choices[std::uniform_int_distribution<int>{0, count - 1}(random)];
        watch(position, state, choice);
        if (choice.slot < 0) {
            ExecuteMove(position, state, choice.from / kRanks, choice.from % kRanks,
                        choice.to / kRanks, choice.to % kRanks);
        } else {
            ExecuteDrop(position, state, state.m_player, choice.slot, choice.to / kRanks,
                        choice.to % kRanks);
        }
        ++played;
    }
    return played;
}

inline int PlayRandomGame(std::mt19937& random) {
    return PlayRandomGame(random, [](const Position&, const TurnState&, const Choice&) {});
}

} // namespace tesu::bench
