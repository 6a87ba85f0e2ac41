#pragma once

#include "rules/position.h"

#include <array>
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>

namespace tesu {

// A set of board cells: bit i stands for the cell of index i.
using CellMask = std::uint32_t;

constexpr CellMask kAllCells = (CellMask{1} << kCells) - 1;

constexpr CellMask CellBit(int cell) {
    return CellMask{1} << cell;
}

namespace cell_mask_detail {

constexpr int kCountedCells = 13;
static_assert(2 * kCountedCells >= kCells);

// The number of cells in each mask of the first 13 cells.
inline constexpr auto kCellCounts = [] {
    std::array<std::uint8_t, 1 << kCountedCells> counts{};
    for (std::size_t mask = 1; mask < counts.size(); ++mask) {
        counts[mask] = static_cast<std::uint8_t>(counts[mask >> 1] + (mask & 1));
    }
    return counts;
}();

} // namespace cell_mask_detail

// The number of cells in a mask, from a table: std::popcount becomes a library call on baseline
// amd64, which has no POPCNT instruction.
constexpr int CountCells(CellMask mask) {
    using namespace cell_mask_detail;
    assert((mask & ~kAllCells) == 0);
    return kCellCounts[mask & ((CellMask{1} << kCountedCells) - 1)] +
           kCellCounts[mask >> kCountedCells];
}

// Calls visit(cell) for every cell of the mask, lowest index first.
template <typename Visit> constexpr void ForEachCell(CellMask mask, Visit&& visit) {
    for (; mask != 0; mask &= mask - 1) {
        visit(std::countr_zero(mask));
    }
}

} // namespace tesu
