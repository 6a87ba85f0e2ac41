#pragma once

#include "rules/position.h"

namespace tesu {

// Sets marks[CellIndex(f, r)] to 1 for every cell the piece at (file, rank) may move to.
// The cell holds a piece of `player`; the marks are all 0 on entry.
void ComputeLegalDestinations(const Board& board, int player, int file, int rank, Marks& marks);

// Sets the mark of every empty cell to 1: a hand piece may be dropped on any of them.
// The marks are all 0 on entry.
void ComputeDropTargets(const Board& board, Marks& marks);

} // namespace tesu
