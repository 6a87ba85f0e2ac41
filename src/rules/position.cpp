#include "rules/position.h"

namespace tesu {

namespace {

struct Placement {
    int file;
    int rank;
    PieceCode code;
};

// Player 2's setup is player 1's turned by a half turn, so both see the same arrangement.
constexpr Placement kInitialPieces[] = {
    {0, 0, MakeCode(Horse, 2)},    {1, 0, MakeCode(Star, 2)},     {2, 0, MakeCode(Ring, 2)},
    {3, 0, MakeCode(Square, 2)},   {4, 0, MakeCode(Disk, 2)},     {1, 1, MakeCode(Triangle, 2)},
    {3, 1, MakeCode(Triangle, 2)}, {1, 3, MakeCode(Triangle, 1)}, {3, 3, MakeCode(Triangle, 1)},
    {0, 4, MakeCode(Disk, 1)},     {1, 4, MakeCode(Square, 1)},   {2, 4, MakeCode(Ring, 1)},
    {3, 4, MakeCode(Star, 1)},     {4, 4, MakeCode(Horse, 1)},
};

} // namespace

void ResetPosition(Position& position) {
    position.m_board.fill(0);
    for (const Placement& piece : kInitialPieces) {
        position.m_board[CellIndex(piece.file, piece.rank)] = piece.code;
    }
    position.m_hand1.fill(0);
    position.m_hand2.fill(0);
}

} // namespace tesu
