/*
 * Checks the starting position and the numbering of the hand slots. ResetPosition has to replace
 * whatever a position held, and its result must be the same for both players once the board is
 * turned; SlotIndex must be undone by ColOfSlot and RowOfSlot. Boards and hands are compared as
 * text, so a failure shows them in readable form.
 */
#include "rules/position.h"
#include "rules_text.h"

#include <array>
#include <gtest/gtest.h>

namespace tesu {
namespace {

TEST(ResetPosition, WritesTheInitialPositionOverAnyGameAndEmptiesBothHands) {
    Position position;
    // Every cell and slot starts out occupied, so one that the reset passed over would show as a
    // leftover piece.
    position.m_board.fill(MakeCode(Disk, 1));
    position.m_hand1.fill(MakeCode(Star, 1));
    position.m_hand2.fill(MakeCode(Horse, 2));

    ResetPosition(position);

    EXPECT_EQ(test::BoardText(position.m_board), test::BoardText(test::BoardFromText(R"(
        42 22 12 32 72
         . 52  . 52  .
         .  .  .  .  .
         . 51  . 51  .
        71 31 11 21 41)")));
    EXPECT_EQ(test::HandText(position.m_hand1), "");
    EXPECT_EQ(test::HandText(position.m_hand2), "");
}

TEST(ResetPosition, GivesPlayer2ThePositionOfPlayer1TurnedByAHalfTurn) {
    Position position;
    ResetPosition(position);
    for (int file = 0; file < kFiles; ++file) {
        for (int rank = 0; rank < kRanks; ++rank) {
            const PieceCode here = position.m_board[CellIndex(file, rank)];
            // A half turn takes (0, 4) to (4, 0). The centre (2, 2) is its own opposite and can
            // pass only when empty, as its owner cannot differ from itself.
            const PieceCode opposite = position.m_board[CellIndex(4 - file, 4 - rank)];
            SCOPED_TRACE(testing::Message() << "cell (" << file << "," << rank << ")");
            if (here == 0) {
                EXPECT_EQ(opposite, 0);
            } else {
                EXPECT_EQ(KindOf(here), KindOf(opposite));
                EXPECT_NE(OwnerOf(here), OwnerOf(opposite));
            }
        }
    }
}

// Every slot goes to its own column and row and back, and the slots cover the hand once.
TEST(SlotIndex, ItsInverseGivesBackEveryColumnAndRow) {
    std::array<int, kHandSlots> seen{};
    for (int col = 0; col < kHandCols; ++col) {
        for (int row = 0; row < kHandRows; ++row) {
            const int slot = SlotIndex(col, row);
            // Asserted before the slot is used as an index into the counts.
            ASSERT_GE(slot, 0);
            ASSERT_LT(slot, kHandSlots);
            ++seen[static_cast<std::size_t>(slot)];
            EXPECT_EQ(ColOfSlot(slot), col) << "slot " << slot;
            EXPECT_EQ(RowOfSlot(slot), row) << "slot " << slot;
        }
    }
    for (int slot = 0; slot < kHandSlots; ++slot)
        EXPECT_EQ(seen[static_cast<std::size_t>(slot)], 1) << "slot " << slot;
}

} // namespace
} // namespace tesu
