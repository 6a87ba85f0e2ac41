#pragma once

// A short whole game for the real-program tests, in the view's board and hand places.

#include "rules/position.h"
#include "rules/turn.h"
#include "support/view_places.h"

#include <QPoint>
#include <variant>
#include <vector>

namespace tesu::test {

struct BoardMove {
    int fromFile, fromRank, toFile, toRank;
};
struct Drop {
    int col, row, toFile, toRank;
};
using Play = std::variant<BoardMove, Drop>;

// A capture into each hand, a drop, a promotion, and player 1's CircledTriangle taking the
// Ring: player 1 wins.
inline const std::vector<Play> kSampleGame{
    BoardMove{1, 3, 1, 2}, BoardMove{0, 0, 1, 2}, BoardMove{3, 3, 3, 2},
    Drop{0, 3, 2, 2},      BoardMove{3, 2, 3, 1}, BoardMove{1, 2, 0, 0},
    BoardMove{3, 1, 3, 0}, BoardMove{1, 1, 1, 2}, BoardMove{3, 0, 2, 0},
};

// A play as a player makes it on the screen: the image squares clicked first and second, in
// view coordinates, the destination cell, and the game's result after it.
struct ShownPlay {
    QPoint from;
    QPoint to;
    int toFile, toRank;
    GameResult result;
};

// Makes play on position and state as the rules do, and says where it is clicked.
inline ShownPlay MakePlay(Position& position, TurnState& state, const Play& play) {
    if (const auto* move = std::get_if<BoardMove>(&play)) {
        const MoveOutcome outcome = ExecuteMove(position, state, move->fromFile, move->fromRank,
                                                move->toFile, move->toRank);
        return {CellOrigin(move->fromFile, move->fromRank), CellOrigin(move->toFile, move->toRank),
                move->toFile, move->toRank, outcome.gameResult};
    }
    const Drop& drop = std::get<Drop>(play);
    const int player = state.m_player;
    const MoveOutcome outcome = ExecuteDrop(position, state, player, SlotIndex(drop.col, drop.row),
                                            drop.toFile, drop.toRank);
    return {HandOrigin(player, drop.col, drop.row), CellOrigin(drop.toFile, drop.toRank),
            drop.toFile, drop.toRank, outcome.gameResult};
}

} // namespace tesu::test
