#pragma once

#include "rules/legal.h"
#include "rules/plays.h"

#include <cstdint>

namespace tesu::test {

// Every play of the side to move read the slow way, in ForEachPlay's order: the board moves
// from the marks ComputeLegalDestinations sets for each piece of the side to move, the drops
// from the marks of ComputeDropTargets for each occupied slot.
template <typename Visit>
void ForEachPlayByMarks(const Position& position, const TurnState& state, Visit&& visit) {
    if (state.m_gameOver != 0) {
        return;
    }
    auto at = [](int value) { return static_cast<std::int8_t>(value); };
    for (int from = 0; from < kCells; ++from) {
        if (!IsOwnPiece(position.m_board[from], state.m_player)) {
            continue;
        }
        Marks marks{};
        ComputeLegalDestinations(position.m_board, state.m_player, FileOf(from), RankOf(from),
                                 marks);
        for (int to = 0; to < kCells; ++to) {
            if (marks[to] == 1) {
                visit(Play{kBoardMove, at(from), at(to)});
            }
        }
    }
    const Hand& hand = HandOf(position, state.m_player);
    Marks empty{};
    ComputeDropTargets(position.m_board, empty);
    for (int slot = 0; slot < kHandSlots; ++slot) {
        for (int to = 0; to < kCells && hand[slot] != 0; ++to) {
            if (empty[to] == 1) {
                visit(Play{at(slot), 0, at(to)});
            }
        }
    }
}

// The leaves of the game tree counted from those plays, every child but the last ply's made
// on a copy of the arrays. The tests check CountLeaves against it; the perft benchmark runs it
// beside CountLeaves as the plain count a caller of the marks would write.
inline std::uint64_t CountLeavesByMarks(const Position& position, const TurnState& state,
                                        int depth) {
    if (depth == 0) {
        return 1;
    }
    std::uint64_t leaves = 0;
    ForEachPlayByMarks(position, state, [&](const Play& play) {
        if (depth == 1) {
            ++leaves;
            return;
        }
        Position next = position;
        TurnState nextState = state;
        MakePlay(next, nextState, play);
        leaves += CountLeavesByMarks(next, nextState, depth - 1);
    });
    return leaves;
}

} // namespace tesu::test
