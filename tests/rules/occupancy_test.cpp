/*
 * Checks the bit masks built from a board and the two counting helpers against results worked out
 * independently. OccupancyOf is tried with one piece on an empty board and then on a crowded one,
 * OccupiedSlots with a hand filled slot by slot, and CountCells against std::popcount.
 */
#include "rules/occupancy.h"

#include <bit>
#include <gtest/gtest.h>

namespace tesu {
namespace {

// Every piece code on every cell, beside a board full of the other side's pieces: each cell
// reads as its own bit, in whichever word of the board it falls.
TEST(OccupancyOf, ReadsEveryCodeOnEveryCellAsItsOwnBit) {
    for (int cell = 0; cell < kCells; ++cell) {
        for (int kind = Ring; kind <= Horse; ++kind) {
            for (int owner = 1; owner <= 2; ++owner) {
                Board board{};
                board[cell] = MakeCode(kind, owner);
                const Occupancy alone = OccupancyOf(board);
                EXPECT_EQ(alone.pieces, CellBit(cell)) << "cell " << cell;
                EXPECT_EQ(alone.PiecesOf(owner), CellBit(cell)) << "cell " << cell;
                // 3 - owner gives the other player: 1 becomes 2 and 2 becomes 1.
                EXPECT_EQ(alone.PiecesOf(3 - owner), 0u) << "cell " << cell;

                // With the opponent on the other cells, a bit leaking from a neighbour into the
                // owner's mask would show.
                board.fill(MakeCode(Disk, 3 - owner));
                board[cell] = MakeCode(kind, owner);
                const Occupancy full = OccupancyOf(board);
                EXPECT_EQ(full.pieces, kAllCells) << "cell " << cell;
                EXPECT_EQ(full.PiecesOf(owner), CellBit(cell)) << "cell " << cell;
            }
        }
    }
}

TEST(OccupiedSlots, CountsEachOccupiedSlotOnce) {
    Hand hand{};
    EXPECT_EQ(OccupiedSlots(hand), 0);
    for (int slot = 0; slot < kHandSlots; ++slot) {
        // Alternates codes of both owners, so the count must not depend on whose code a slot
        // holds.
        hand[slot] = MakeCode(Triangle, 1 + slot % 2);
        EXPECT_EQ(OccupiedSlots(hand), slot + 1);
    }
    hand.fill(0);
    // The last slot alone catches a count that stops short of the end.
    hand[kHandSlots - 1] = MakeCode(Square, 2);
    EXPECT_EQ(OccupiedSlots(hand), 1);
}

TEST(CountCells, AgreesWithAPopulationCountOverTheBoard) {
    // The masks include none, single bits at both ends, alternating bits (13 and 12 set), the
    // upper and lower 13 bits, and the full board.
    for (CellMask mask : {0u, 1u, CellBit(kCells - 1), 0x1555555u, 0x0aaaaaau, 0x1fff000u,
                          0x0001fffu, 0x1002001u, kAllCells}) {
        EXPECT_EQ(CountCells(mask), std::popcount(mask)) << std::hex << mask;
    }
}

} // namespace
} // namespace tesu
