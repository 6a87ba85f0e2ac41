/*
 * Checks the written form of squares, piece kinds and plays in both directions, so that what is
 * written reads back as what it came from. A square is a file letter a to e and a rank digit 1 to
 * 5; a board move is two squares, as in "b2b3", and a drop is a kind letter, an asterisk and a
 * square, as in "T*c3". Parsing a play also takes the position and the turn state, since only a
 * legal play of the side to move is accepted.
 */
#include "rules/notation.h"

#include <gtest/gtest.h>
#include <string>

namespace tesu {
namespace {

TEST(Notation, NamesTheStartingSquaresFromPlayer1sSide) {
    Position position;
    ResetPosition(position);
    // Player 1's home rank from the left is Horse, Star, Ring, Square, Disk.
    struct Row {
        const char* square;
        PieceCode code;
    };
    const Row rows[] = {
        {"a1", MakeCode(Horse, 1)},    {"c1", MakeCode(Ring, 1)},     {"e1", MakeCode(Disk, 1)},
        {"b2", MakeCode(Triangle, 1)}, {"c5", MakeCode(Ring, 2)},     {"a5", MakeCode(Disk, 2)},
        {"e5", MakeCode(Horse, 2)},    {"d4", MakeCode(Triangle, 2)}, {"c3", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.square);
        const int cell = CellOfName(row.square);
        // The cell is used as a board index next, so a refused name, which gives -1, has to end
        // the test here.
        ASSERT_GE(cell, 0);
        EXPECT_EQ(position.m_board[static_cast<std::size_t>(cell)], row.code);
        EXPECT_EQ(NameOfCell(cell).View(), row.square);
    }
}

TEST(Notation, EveryCellsNameReadsBackAndNothingElseIsAName) {
    for (int cell = 0; cell < kCells; ++cell) {
        EXPECT_EQ(CellOfName(NameOfCell(cell).View()), cell);
    }
    // Covers the neighbours just outside each range ("a0", "a6", "f1" and the backtick, which
    // precedes "a" in ASCII), the wrong case, the wrong length and the swapped order.
    for (const char* bad : {"", "a", "a0", "a6", "f1", "A1", "a10", "`1", "1a"}) {
        EXPECT_EQ(CellOfName(bad), -1) << bad;
    }
}

TEST(Notation, KindLettersReadBackInEitherCase) {
    EXPECT_EQ(std::string("RSXDTCH"),
              std::string({KindLetter(Ring), KindLetter(Square), KindLetter(Star), KindLetter(Disk),
                           KindLetter(Triangle), KindLetter(CircledTriangle), KindLetter(Horse)}));
    for (int kind = Ring; kind <= Horse; ++kind) {
        EXPECT_EQ(KindOfLetter(KindLetter(kind)), kind);
        EXPECT_EQ(KindOfLetter(static_cast<char>(KindLetter(kind) - 'A' + 'a')), kind);
    }
    EXPECT_EQ(KindOfLetter('Q'), 0);
    EXPECT_EQ(KindLetter(0), '?');
}

TEST(Notation, EveryPlayOfAPositionIsWrittenAndParsedBack) {
    Position position;
    ResetPosition(position);
    position.m_hand1[0] = MakeCode(Triangle, 1);
    position.m_hand1[5] = MakeCode(Triangle, 1);
    position.m_hand1[3] = MakeCode(Horse, 1);
    const TurnState state;
    int plays = 0;
    int drops = 0;
    ForEachPlay(position, state, [&](const Play& play) {
        ++plays;
        const PlayText text = TextOfPlay(position, 1, play);
        SCOPED_TRACE(std::string(text.View()));
        Play parsed{};
        ASSERT_TRUE(ParsePlay(position, state, text.View(), parsed));
        if (play.slot == kBoardMove) {
            EXPECT_EQ(parsed, play);
        } else {
            // Two slots hold a Triangle: both drops read as the first slot's.
            ++drops;
            // The text names a kind and not a slot, so the slots need not agree: the Triangle
            // dropped from slot 5 reads back as slot 0.
            EXPECT_EQ(parsed.to, play.to);
            EXPECT_EQ(KindOf(position.m_hand1[static_cast<std::size_t>(parsed.slot)]),
                      KindOf(position.m_hand1[static_cast<std::size_t>(play.slot)]));
            EXPECT_LE(parsed.slot, play.slot);
        }
    });
    // The start has 10 board moves. Its 14 pieces leave 11 of the 25 cells empty, and each of the
    // three occupied slots can drop on every one of them.
    EXPECT_EQ(plays, 10 + 3 * 11);
    EXPECT_EQ(drops, 3 * 11);
}

TEST(Notation, RejectsWhatIsNotALegalPlayOfTheSideToMove) {
    Position position;
    ResetPosition(position);
    position.m_hand1[0] = MakeCode(Triangle, 1);
    const TurnState state;
    Play play{};
    EXPECT_TRUE(ParsePlay(position, state, "b2b3", play));
    EXPECT_TRUE(ParsePlay(position, state, "T*c3", play));
    // Among these, "b4b3" moves an opposing piece, "c1b2" and "T*b2" end on an own piece, and
    // "H*c3" and "R*c3" drop kinds not in hand. "t*c3" fails although KindOfLetter reads lower
    // case, so ParsePlay is the stricter of the two.
    for (const char* bad : {"b2b4", "b4b3", "c1b2", "T*b2", "H*c3", "t*c3", "b2b", "b2b3x", "",
                            "b2-b3", "R*c3", "**c3"}) {
        EXPECT_FALSE(ParsePlay(position, state, bad, play)) << bad;
    }
}

} // namespace
} // namespace tesu
