#pragma once

// The cells the pieces of a side reach, as the rules move them.

#include "rules/plays.h"

namespace tesu::engine {

// Every cell a board piece of `player` could move to, were it empty or the opponent's.
inline CellMask AttacksOf(const Position& position, const Occupancy& occupancy, int player) {
    CellMask attacks = 0;
    ForEachCell(occupancy.PiecesOf(player), [&](int cell) {
        attacks |= Destinations(position.m_board[cell], cell, occupancy.pieces, 0);
    });
    return attacks;
}

// Whether an opposing piece on the board can take the Ring of `player` with its next move.
inline bool RingAttacked(const Position& position, const Occupancy& occupancy, int player) {
    const PieceCode ring = MakeCode(Ring, player);
    const int opponent = player == 1 ? 2 : 1;
    bool attacked = false;
    ForEachCell(occupancy.PiecesOf(player), [&](int cell) {
        if (position.m_board[cell] != ring) {
            return;
        }
        const CellMask here = CellBit(cell);
        ForEachCell(occupancy.PiecesOf(opponent), [&](int from) {
            attacked = attacked || (Destinations(position.m_board[from], from, occupancy.pieces,
                                                 occupancy.PiecesOf(opponent)) &
                                    here) != 0;
        });
    });
    return attacked;
}

} // namespace tesu::engine
