/*
 * Finds cells as bit masks from the board's occupancy and writes them out as marks.
 */
#include "rules/legal.h"

#include "rules/destinations.h"
#include "rules/occupancy.h"

#include <cassert>

namespace tesu {

namespace {

// Only sets ones and clears nothing, hence the demand for zeroed marks.
void MarkCells(CellMask cells, Marks& marks) {
    ForEachCell(cells, [&](int cell) { marks[cell] = 1; });
}

} // namespace

void ComputeLegalDestinations(const Board& board, int player, int file, int rank, Marks& marks) {
    assert(player == 1 || player == 2);
    assert(IsOnBoard(file, rank));
    assert(IsOwnPiece(board[CellIndex(file, rank)], player));
    assert(marks == Marks{});
    const int cell = CellIndex(file, rank);
    const PieceCode code = board[cell];
    // With asserts compiled out, a cell without a piece of player leaves the marks untouched, and
    // no invalid code reaches the tables that Destinations indexes.
    if (!IsOwnPiece(code, player) || !IsPieceCode(code)) {
        return;
    }
    const Occupancy occupancy = OccupancyOf(board);
    MarkCells(Destinations(code, cell, occupancy.pieces, occupancy.PiecesOf(player)), marks);
}

void ComputeDropTargets(const Board& board, Marks& marks) {
    assert(marks == Marks{});
    MarkCells(kAllCells & ~OccupancyOf(board).pieces, marks);
}

} // namespace tesu
