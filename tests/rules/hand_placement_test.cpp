/*
 * Checks where PlaceCaptured puts a captured piece: which hand, which slot and under which code.
 * The table-driven test fills both hands, empties the slots of one kind and captures into them
 * again, so each call depends on the slot the previous one filled. The remaining tests cover the
 * Ring, which goes into no hand, and a slot emptied between two captures.
 */
#include "rules/turn.h"
#include "rules_text.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace tesu {
namespace {

// The kind each slot keeps, as the code of the hand's owner.
constexpr Hand kHand1Kinds = {21, 21, 31, 31, 41, 41, 71, 71, 51, 51, 51, 51};
// Hand 2 mirrors hand 1: the kind in slot s of one hand sits in slot 11 - s of the other, so
// Squares are in 0 and 1 for player 1 but in 11 and 10 for player 2.
constexpr Hand kHand2Kinds = {52, 52, 52, 52, 72, 72, 42, 42, 32, 32, 22, 22};

struct PlacementCase {
    PieceCode captured;
    int hand;
    PieceCode code;
    std::vector<int> slots; // fill order
};

void PrintTo(const PlacementCase& c, std::ostream* os) {
    *os << "captured " << int(c.captured);
}

class CapturedPieceSlots : public testing::TestWithParam<PlacementCase> {};

// Every other slot is already taken, so a stray write or a look at a foreign slot shows.
TEST_P(CapturedPieceSlots, FillsTheSlotsOfItsKindInOrderAndChangesSides) {
    const PlacementCase& row = GetParam();
    Position position;
    position.m_hand1 = kHand1Kinds;
    position.m_hand2 = kHand2Kinds;
    Hand& hand = row.hand == 1 ? position.m_hand1 : position.m_hand2;
    // Only the slots under test are emptied, which leaves PlaceCaptured exactly as many free slots
    // as the loop below makes calls.
    for (int slot : row.slots) {
        hand[slot] = 0;
    }

    for (int slot : row.slots) {
        const HandPlacement placement = PlaceCaptured(position, row.captured);
        EXPECT_EQ(placement.hand, row.hand);
        EXPECT_EQ(placement.slot, slot);
        EXPECT_EQ(placement.code, row.code);
    }
    // Each emptied slot has its own code back by now, so both hands must match the starting tables
    // again.
    EXPECT_EQ(test::HandText(position.m_hand1), test::HandText(kHand1Kinds));
    EXPECT_EQ(test::HandText(position.m_hand2), test::HandText(kHand2Kinds));
}

// The last digit of a code is its owner and the digit before it the kind. Capturing 62 gives 51:
// the piece changes sides and a circled Triangle turns back into a plain one, sharing slots 8 to
// 11 with captured 52s.
const PlacementCase kPlacementCases[] = {
    {22, 1, 21, {0, 1}},   {32, 1, 31, {2, 3}},         {42, 1, 41, {4, 5}},
    {72, 1, 71, {6, 7}},   {52, 1, 51, {8, 9, 10, 11}}, {62, 1, 51, {8, 9, 10, 11}},
    {21, 2, 22, {11, 10}}, {31, 2, 32, {9, 8}},         {41, 2, 42, {7, 6}},
    {71, 2, 72, {5, 4}},   {51, 2, 52, {3, 2, 1, 0}},   {61, 2, 52, {3, 2, 1, 0}},
};

INSTANTIATE_TEST_SUITE_P(Rules, CapturedPieceSlots, testing::ValuesIn(kPlacementCases),
                         [](const auto& info) {
                             return "Captured" + std::to_string(info.param.captured);
                         });

TEST(HandPlacementOfRing, PutsTheRingIntoNoHand) {
    for (PieceCode ring : {MakeCode(Ring, 1), MakeCode(Ring, 2)}) {
        Position position;
        const HandPlacement placement = PlaceCaptured(position, ring);
        EXPECT_EQ(placement.hand, 0) << "ring " << int{ring};
        EXPECT_EQ(test::HandText(position.m_hand1), "");
        EXPECT_EQ(test::HandText(position.m_hand2), "");
    }
}

// Hand 1 fills its Triangle slots upwards from 8 and hand 2 downwards from 3, each time taking the
// first free one. With 9 taken, two captures land in 8 and 10; with 3 and 2 taken, the next
// capture by player 2 lands in 1.
TEST(HandPlacementAfterDrop, RefillsTheEmptiedSlotBeforeLaterOnes) {
    Position position;
    position.m_hand1 = test::HandFromText("9:51");
    position.m_hand2 = test::HandFromText("2:52 3:52");

    EXPECT_EQ(PlaceCaptured(position, MakeCode(Triangle, 2)).slot, 8);
    EXPECT_EQ(PlaceCaptured(position, MakeCode(CircledTriangle, 2)).slot, 10);
    EXPECT_EQ(PlaceCaptured(position, MakeCode(Triangle, 1)).slot, 1);
    // Slot 3 comes first in hand 2's order, so once emptied it is chosen ahead of slot 0, which is
    // also free.
    position.m_hand2[3] = 0;
    EXPECT_EQ(PlaceCaptured(position, MakeCode(CircledTriangle, 1)).slot, 3);

    EXPECT_EQ(test::HandText(position.m_hand1), "8:51 9:51 10:51");
    EXPECT_EQ(test::HandText(position.m_hand2), "1:52 2:52 3:52");
}

} // namespace
} // namespace tesu
