#include "rules/legal.h"

#include <cassert>
#include <span>

namespace tesu {

namespace {

// An offset from the mover's point of view: to its right and toward its far rank.
struct Step {
    int right;
    int ahead;
};

struct Pattern {
    std::span<const Step> steps;
    bool slides; // a ray repeats its step up to the edge or the first piece
};

constexpr Step kNeighbours[] = {{-1, 1}, {0, 1},   {1, 1},  {-1, 0},
                                {1, 0},  {-1, -1}, {0, -1}, {1, -1}};
constexpr Step kOrthogonals[] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
constexpr Step kDiagonals[] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
constexpr Step kAhead[] = {{0, 1}};
constexpr Step kJumps[] = {{1, 2}, {-1, 2}, {1, -2}, {-1, -2}, {2, 1}, {-2, 1}, {2, -1}, {-2, -1}};

// Indexed by kind; kind 0 is no piece.
constexpr Pattern kPatterns[] = {
    {{}, false},          {kNeighbours, false}, {kOrthogonals, true}, {kDiagonals, true},
    {kNeighbours, false}, {kAhead, false},      {kNeighbours, false}, {kJumps, false},
};

} // namespace

void ComputeLegalDestinations(const Board& board, int player, int file, int rank, Marks& marks) {
    assert(player == 1 || player == 2);
    assert(IsOnBoard(file, rank));
    assert(IsOwnPiece(board[CellIndex(file, rank)], player));
    assert(marks == Marks{});
    const PieceCode code = board[CellIndex(file, rank)];
    if (!IsOwnPiece(code, player) || !IsPieceCode(code)) {
        return;
    }
    const Pattern& pattern = kPatterns[KindOf(code)];
    // Player 1 looks toward rank 0 with file 0 on its right; player 2 sits the other way round.
    const int toBoard = player == 1 ? -1 : 1;
    for (const Step& step : pattern.steps) {
        const int fileStep = toBoard * step.right;
        const int rankStep = toBoard * step.ahead;
        for (int f = file + fileStep, r = rank + rankStep; IsOnBoard(f, r);
             f += fileStep, r += rankStep) {
            const PieceCode target = board[CellIndex(f, r)];
            if (IsOwnPiece(target, player)) {
                break;
            }
            marks[CellIndex(f, r)] = 1;
            if (target != 0 || !pattern.slides) {
                break;
            }
        }
    }
}

void ComputeDropTargets(const Board& board, Marks& marks) {
    assert(marks == Marks{});
    for (int i = 0; i < kCells; ++i) {
        if (board[i] == 0) {
            marks[i] = 1;
        }
    }
}

} // namespace tesu
