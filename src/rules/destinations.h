#pragma once

#include "rules/cell_mask.h"

#include <array>
#include <bit>
#include <cstdint>
#include <span>

namespace tesu {

namespace destinations_detail {

// An offset from the mover's point of view: to its right and toward its far rank.
struct Step {
    int right;
    int ahead;
};

struct Pattern {
    std::span<const Step> steps;
    bool slides; // a ray repeats its step up to the edge or the first piece
};

inline constexpr Step kNeighbours[] = {{-1, 1}, {0, 1},   {1, 1},  {-1, 0},
                                       {1, 0},  {-1, -1}, {0, -1}, {1, -1}};
inline constexpr Step kOrthogonals[] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
inline constexpr Step kDiagonals[] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
inline constexpr Step kAhead[] = {{0, 1}};
inline constexpr Step kJumps[] = {{1, 2}, {-1, 2}, {1, -2}, {-1, -2},
                                  {2, 1}, {-2, 1}, {2, -1}, {-2, -1}};

// Indexed by kind; kind 0 is no piece.
inline constexpr Pattern kPatterns[] = {
    {{}, false},          {kNeighbours, false}, {kOrthogonals, true}, {kDiagonals, true},
    {kNeighbours, false}, {kAhead, false},      {kNeighbours, false}, {kJumps, false},
};

struct BoardStep {
    int file;
    int rank;
};

// Player 1 looks toward rank 0 with file 0 on its right; player 2 sits the other way round.
constexpr BoardStep OnBoard(int player, Step step) {
    const int toBoard = player == 1 ? -1 : 1;
    return {toBoard * step.right, toBoard * step.ahead};
}

// The cells from `cell` outward along one step of `player`, up to the board's edge; one cell
// only unless the step repeats.
constexpr CellMask Reach(int player, int cell, Step step, bool repeats) {
    const BoardStep by = OnBoard(player, step);
    CellMask reach = 0;
    for (int f = FileOf(cell) + by.file, r = RankOf(cell) + by.rank; IsOnBoard(f, r);
         f += by.file, r += by.rank) {
        reach |= CellBit(CellIndex(f, r));
        if (!repeats) {
            break;
        }
    }
    return reach;
}

constexpr int kCodes = MakeCode(Horse, 2) + 1;

// Every target of a stepping piece from each cell, by piece code and cell; 0 for a code that is
// no piece or slides.
using StepTable = std::array<std::array<CellMask, kCells>, kCodes>;
constexpr StepTable MakeStepTable() {
    StepTable table{};
    for (int code = 0; code < kCodes; ++code) {
        const auto piece = static_cast<PieceCode>(code);
        if (!IsPieceCode(piece) || kPatterns[KindOf(piece)].slides) {
            continue;
        }
        for (int cell = 0; cell < kCells; ++cell) {
            for (const Step& step : kPatterns[KindOf(piece)].steps) {
                table[code][cell] |= Reach(OwnerOf(piece), cell, step, false);
            }
        }
    }
    return table;
}
inline constexpr StepTable kStepTargets = MakeStepTable();

// The four sliding pieces, the Square and the Star of each side; the codes' index among them,
// -1 for any other code.
constexpr PieceCode kSliders[] = {MakeCode(Square, 1), MakeCode(Square, 2), MakeCode(Star, 1),
                                  MakeCode(Star, 2)};
constexpr int kSlidingSteps = 4;
inline constexpr auto kSliderOf = [] {
    std::array<std::int8_t, kCodes> sliderOf{};
    sliderOf.fill(-1);
    for (int i = 0; i < static_cast<int>(std::size(kSliders)); ++i) {
        sliderOf[kSliders[i]] = static_cast<std::int8_t>(i);
    }
    return sliderOf;
}();

// One direction of a sliding piece: the ray from each cell, and whether the cells' indices
// grow along it, which tells the nearest piece on the ray.
struct Ray {
    std::array<CellMask, kCells> cells{};
    bool rising = false;
};
// By slider and direction.
using RayTable = std::array<std::array<Ray, kSlidingSteps>, std::size(kSliders)>;
constexpr RayTable MakeRayTable() {
    RayTable table{};
    for (std::size_t slider = 0; slider < std::size(kSliders); ++slider) {
        const PieceCode piece = kSliders[slider];
        const std::span<const Step> steps = kPatterns[KindOf(piece)].steps;
        for (int d = 0; d < kSlidingSteps; ++d) {
            Ray& ray = table[slider][d];
            const BoardStep by = OnBoard(OwnerOf(piece), steps[d]);
            ray.rising = kRanks * by.file + by.rank > 0;
            for (int cell = 0; cell < kCells; ++cell) {
                ray.cells[cell] = Reach(OwnerOf(piece), cell, steps[d], true);
            }
        }
    }
    return table;
}
inline constexpr RayTable kRays = MakeRayTable();

static_assert(kPatterns[Square].slides && kPatterns[Star].slides);
static_assert(kPatterns[Square].steps.size() == kSlidingSteps &&
              kPatterns[Star].steps.size() == kSlidingSteps);

} // namespace destinations_detail

// The cells the piece `code` on `cell` may move to: each target of its kind's steps and rays
// that is empty or holds an opponent's piece, a ray ending at the first piece it meets.
// `pieces` are the board's occupied cells and `own` those of the piece's owner; the code is a
// piece of that owner.
constexpr CellMask Destinations(PieceCode code, int cell, CellMask pieces, CellMask own) {
    using namespace destinations_detail;
    const int slider = kSliderOf[code];
    if (slider < 0) {
        return kStepTargets[code][cell] & ~own;
    }
    CellMask reach = 0;
    for (const Ray& ray : kRays[slider]) {
        CellMask cells = ray.cells[cell];
        if (const CellMask blockers = cells & pieces; blockers != 0) {
            const int nearest =
                ray.rising ? std::countr_zero(blockers) : std::bit_width(blockers) - 1;
            cells &= ~ray.cells[nearest];
        }
        reach |= cells;
    }
    return reach & ~own;
}

} // namespace tesu
