#pragma once

#include "rules/destinations.h"
#include "rules/occupancy.h"
#include "rules/turn.h"

#include <cstdint>

namespace tesu {

// One board move or one drop of the side to move.
struct Play {
    std::int8_t slot; // hand slot of a drop, kBoardMove for a board move
    std::int8_t from; // origin cell of a board move
    std::int8_t to;   // destination cell

    friend constexpr bool operator==(const Play&, const Play&) = default;
};

constexpr std::int8_t kBoardMove = -1;

// Calls visit(play) for every play of the side to move: each board move, origin cells and then
// destinations in index order, then each drop from every occupied slot of its hand onto every
// empty cell, slots and then cells in index order. A finished game has no plays.
// `occupancy` is the board's, as OccupancyOf gives it.
template <typename Visit>
void ForEachPlay(const Position& position, const TurnState& state, const Occupancy& occupancy,
                 Visit&& visit) {
    if (state.m_gameOver != 0) {
        return;
    }
    const CellMask own = occupancy.PiecesOf(state.m_player);
    ForEachCell(own, [&](int from) {
        const CellMask destinations =
            Destinations(position.m_board[from], from, occupancy.pieces, own);
        ForEachCell(destinations, [&](int to) {
            visit(Play{kBoardMove, static_cast<std::int8_t>(from), static_cast<std::int8_t>(to)});
        });
    });
    const Hand& hand = HandOf(position, state.m_player);
    for (int slot = 0; slot < kHandSlots; ++slot) {
        if (hand[slot] != 0) {
            ForEachCell(kAllCells & ~occupancy.pieces, [&](int to) {
                visit(Play{static_cast<std::int8_t>(slot), 0, static_cast<std::int8_t>(to)});
            });
        }
    }
}

template <typename Visit>
void ForEachPlay(const Position& position, const TurnState& state, Visit&& visit) {
    ForEachPlay(position, state, OccupancyOf(position.m_board), visit);
}

// The number of plays ForEachPlay visits, counted without visiting them.
inline int CountPlays(const Position& position, const TurnState& state,
                      const Occupancy& occupancy) {
    if (state.m_gameOver != 0) {
        return 0;
    }
    const CellMask own = occupancy.PiecesOf(state.m_player);
    int plays = 0;
    ForEachCell(own, [&](int from) {
        plays += CountCells(Destinations(position.m_board[from], from, occupancy.pieces, own));
    });
    return plays + OccupiedSlots(HandOf(position, state.m_player)) *
                       CountCells(kAllCells & ~occupancy.pieces);
}

inline int CountPlays(const Position& position, const TurnState& state) {
    return CountPlays(position, state, OccupancyOf(position.m_board));
}

// The board's occupancy after `player` made the play, found from the play alone: a move
// empties its origin and a move or drop fills its destination with the mover's piece.
constexpr Occupancy OccupancyAfter(Occupancy occupancy, const Play& play, int player) {
    const CellMask from = play.slot == kBoardMove ? CellBit(play.from) : 0;
    const CellMask to = CellBit(play.to);
    occupancy.pieces = (occupancy.pieces & ~from) | to;
    occupancy.player1 = player == 1 ? (occupancy.player1 & ~from) | to : occupancy.player1 & ~to;
    return occupancy;
}

// Makes a play ForEachPlay visited, by ExecuteMove or ExecuteDrop.
inline MoveOutcome MakePlay(Position& position, TurnState& state, const Play& play) {
    if (play.slot == kBoardMove) {
        return ExecuteMove(position, state, FileOf(play.from), RankOf(play.from), FileOf(play.to),
                           RankOf(play.to));
    }
    return ExecuteDrop(position, state, state.m_player, play.slot, FileOf(play.to),
                       RankOf(play.to));
}

} // namespace tesu
