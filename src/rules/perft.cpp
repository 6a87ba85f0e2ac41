#include "rules/perft.h"

#include <array>
#include <bit>
#include <cassert>

namespace tesu {

namespace {

// The cells a piece may reach from one cell, in board indexing.
struct Targets {
    std::uint8_t count = 0;
    std::array<std::uint8_t, 8> cells{};
    std::uint32_t mask = 0; // bit i for cell i
};

// One ray from a cell up to the board edge, nearest cell first.
struct Ray {
    std::uint8_t length = 0;
    std::array<std::uint8_t, kFiles - 1> cells{};
};

struct Offset {
    int file;
    int rank;
};

constexpr Offset kNeighbours[] = {{1, -1}, {0, -1}, {-1, -1}, {1, 0},
                                  {-1, 0}, {1, 1},  {0, 1},   {-1, 1}};
constexpr Offset kJumps[] = {{1, 2}, {-1, 2}, {1, -2}, {-1, -2},
                             {2, 1}, {-2, 1}, {2, -1}, {-2, -1}};
constexpr Offset kOrthogonals[] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
constexpr Offset kDiagonals[] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};

template <std::size_t N>
constexpr std::array<Targets, kCells> StepTable(const Offset (&offsets)[N]) {
    std::array<Targets, kCells> table{};
    for (int cell = 0; cell < kCells; ++cell) {
        for (const Offset& offset : offsets) {
            const int f = cell / kRanks + offset.file;
            const int r = cell % kRanks + offset.rank;
            if (IsOnBoard(f, r)) {
                Targets& targets = table[cell];
                targets.cells[targets.count++] = static_cast<std::uint8_t>(CellIndex(f, r));
                targets.mask |= std::uint32_t{1} << CellIndex(f, r);
            }
        }
    }
    return table;
}

// A Triangle's one step ahead: toward rank 0 for player 1, toward rank 4 for player 2.
constexpr std::array<Targets, kCells> AheadTable(int rankStep) {
    const Offset ahead[] = {{0, rankStep}};
    return StepTable(ahead);
}

constexpr std::array<std::array<Ray, 4>, kCells> RayTable(const Offset (&directions)[4]) {
    std::array<std::array<Ray, 4>, kCells> table{};
    for (int cell = 0; cell < kCells; ++cell) {
        for (int d = 0; d < 4; ++d) {
            Ray& ray = table[cell][d];
            for (int f = cell / kRanks + directions[d].file, r = cell % kRanks + directions[d].rank;
                 IsOnBoard(f, r); f += directions[d].file, r += directions[d].rank) {
                ray.cells[ray.length++] = static_cast<std::uint8_t>(CellIndex(f, r));
            }
        }
    }
    return table;
}

constexpr auto kNeighbourTargets = StepTable(kNeighbours);
constexpr auto kJumpTargets = StepTable(kJumps);
constexpr std::array<Targets, kCells> kAheadTargets[] = {AheadTable(-1), AheadTable(1)};
constexpr auto kOrthogonalRays = RayTable(kOrthogonals);
constexpr auto kDiagonalRays = RayTable(kDiagonals);

// Odd codes are player 1's, non-zero even codes player 2's.
constexpr bool IsOwn(PieceCode code, int player) {
    return code != 0 && ((code ^ player) & 1) == 0;
}

// Calls visit(target) for every destination of the piece of `player` on `cell`: the cells
// ComputeLegalDestinations marks, found through tables made at compile time.
template <typename Visit>
void ForEachDestination(const Board& board, int player, int cell, Visit&& visit) {
    auto steps = [&](const Targets& targets) {
        for (int i = 0; i < targets.count; ++i) {
            if (!IsOwn(board[targets.cells[i]], player)) {
                visit(targets.cells[i]);
            }
        }
    };
    auto rays = [&](const std::array<Ray, 4>& table) {
        for (const Ray& ray : table) {
            for (int i = 0; i < ray.length; ++i) {
                const PieceCode target = board[ray.cells[i]];
                if (IsOwn(target, player)) {
                    break;
                }
                visit(ray.cells[i]);
                if (target != 0) {
                    break;
                }
            }
        }
    };
    switch (KindOf(board[cell])) {
    case Ring:
    case Disk:
    case CircledTriangle:
        steps(kNeighbourTargets[cell]);
        break;
    case Square:
        rays(kOrthogonalRays[cell]);
        break;
    case Star:
        rays(kDiagonalRays[cell]);
        break;
    case Triangle:
        steps(kAheadTargets[player - 1][cell]);
        break;
    case Horse:
        steps(kJumpTargets[cell]);
        break;
    default:
        break;
    }
}

// The steps of a kind from a cell, or null for a kind that slides.
const Targets* StepsOf(int kind, int player, int cell) {
    switch (kind) {
    case Ring:
    case Disk:
    case CircledTriangle:
        return &kNeighbourTargets[cell];
    case Triangle:
        return &kAheadTargets[player - 1][cell];
    case Horse:
        return &kJumpTargets[cell];
    default:
        return nullptr;
    }
}

// The moves of the side to move, counted without making them: a stepping piece's are its
// targets not held by its own side, one mask operation.
std::uint64_t CountMoves(const Position& position, const TurnState& state) {
    const int player = state.m_player;
    std::uint32_t own = 0;
    int empty = 0;
    for (int cell = 0; cell < kCells; ++cell) {
        const PieceCode code = position.m_board[cell];
        empty += code == 0 ? 1 : 0;
        own |= IsOwn(code, player) ? std::uint32_t{1} << cell : 0;
    }
    std::uint64_t moves = 0;
    for (std::uint32_t pieces = own; pieces != 0; pieces &= pieces - 1) {
        const int cell = std::countr_zero(pieces);
        if (const Targets* steps = StepsOf(KindOf(position.m_board[cell]), player, cell))
            moves += static_cast<std::uint64_t>(std::popcount(steps->mask & ~own));
        else
            ForEachDestination(position.m_board, player, cell, [&](int) { ++moves; });
    }
    const Hand& hand = player == 1 ? position.m_hand1 : position.m_hand2;
    int occupied = 0;
    for (const PieceCode code : hand) {
        occupied += code != 0 ? 1 : 0;
    }
    return moves + static_cast<std::uint64_t>(occupied) * static_cast<std::uint64_t>(empty);
}

} // namespace

std::uint64_t CountLeaves(const Position& position, const TurnState& state, int depth) {
    assert(depth >= 0);
    if (depth == 0) {
        return 1;
    }
    if (state.m_gameOver != 0) {
        return 0;
    }
    if (depth == 1) {
        return CountMoves(position, state);
    }
    // Each child is made on a copy by the rules' own move and drop, so the tree is the game's.
    const int player = state.m_player;
    std::uint64_t leaves = 0;
    for (int from = 0; from < kCells; ++from) {
        if (!IsOwn(position.m_board[from], player)) {
            continue;
        }
        ForEachDestination(position.m_board, player, from, [&](int to) {
            Position next = position;
            TurnState nextState = state;
            ExecuteMove(next, nextState, from / kRanks, from % kRanks, to / kRanks, to % kRanks);
            leaves += CountLeaves(next, nextState, depth - 1);
        });
    }
    const Hand& hand = player == 1 ? position.m_hand1 : position.m_hand2;
    for (int slot = 0; slot < kHandSlots; ++slot) {
        if (hand[slot] == 0) {
            continue;
        }
        for (int to = 0; to < kCells; ++to) {
            if (position.m_board[to] != 0) {
                continue;
            }
            Position next = position;
            TurnState nextState = state;
            ExecuteDrop(next, nextState, player, slot, to / kRanks, to % kRanks);
            leaves += CountLeaves(next, nextState, depth - 1);
        }
    }
    return leaves;
}

} // namespace tesu
