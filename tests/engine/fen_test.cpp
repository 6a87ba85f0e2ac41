#include "engine/fen.h"
#include "rules/perft.h"
#include "rules/plays.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace tesu::engine {
namespace {

Game Read(std::string_view fen) {
    Game game;
    std::string error;
    EXPECT_TRUE(ReadFen(fen, game, error)) << fen << ": " << error;
    return game;
}

bool SameGame(const Game& a, const Game& b) {
    return a.position.m_board == b.position.m_board && a.position.m_hand1 == b.position.m_hand1 &&
           a.position.m_hand2 == b.position.m_hand2 && a.state.m_player == b.state.m_player &&
           a.state.m_turn == b.state.m_turn && a.state.m_kingArrived1 == b.state.m_kingArrived1 &&
           a.state.m_kingArrived2 == b.state.m_kingArrived2 &&
           a.state.m_gameOver == b.state.m_gameOver;
}

TEST(Fen, TheStartIsTheRulesInitialPosition) {
    EXPECT_EQ(WriteFen(StartGame()), kStartFen);
    EXPECT_TRUE(SameGame(Read(kStartFen), StartGame()));
    // Blanks between the fields are blanks of any length.
    EXPECT_TRUE(SameGame(Read("  dsrxh/1t1t1/5/1T1T1/HXRSD\t1  -   - 1 "), StartGame()));
}

// The squares by name, and what the rules make of the other fields.
TEST(Fen, PlacesPiecesOnTheirSquaresAndSetsTheTurnState) {
    const Game game = Read("4R/2C2/5/t4/r4 2 - 1 57");
    const Board& board = game.position.m_board;
    EXPECT_EQ(board[CellIndex(0, 0)], MakeCode(Ring, 1));            // e5
    EXPECT_EQ(board[CellIndex(2, 1)], MakeCode(CircledTriangle, 1)); // c4
    EXPECT_EQ(board[CellIndex(4, 3)], MakeCode(Triangle, 2));        // a2
    EXPECT_EQ(board[CellIndex(4, 4)], MakeCode(Ring, 2));            // a1
    EXPECT_EQ(std::count(board.begin(), board.end(), 0), kCells - 4);
    EXPECT_EQ(game.state.m_player, 2);
    EXPECT_EQ(game.state.m_turn, 57);
    EXPECT_EQ(game.state.m_kingArrived1, 1);
    EXPECT_EQ(game.state.m_kingArrived2, 0);
    EXPECT_EQ(game.state.m_gameOver, 0);

    EXPECT_EQ(Read("4r/5/5/5/R4 1 - - 300").state.m_gameOver, 1);
    EXPECT_EQ(Read("4r/5/5/5/5 1 - - 12").state.m_gameOver, 1);
    EXPECT_EQ(Read("R4/5/5/5/5 2 - 1 12").state.m_gameOver, 1);
}

// A held piece goes to the slot a capture would give it: player 1 fills each kind from its top
// slot down, player 2 from its bottom slot up.
TEST(Fen, HandsFillTheSlotsACaptureFills) {
    const Game game = Read("1sr2/1t3/5/1T3/HXR2 1 tSDDxt - 9");
    Hand hand1{};
    hand1[0] = MakeCode(Square, 1);
    hand1[4] = MakeCode(Disk, 1);
    hand1[5] = MakeCode(Disk, 1);
    Hand hand2{};
    hand2[3] = MakeCode(Triangle, 2);
    hand2[2] = MakeCode(Triangle, 2);
    hand2[9] = MakeCode(Star, 2);
    EXPECT_EQ(game.position.m_hand1, hand1);
    EXPECT_EQ(game.position.m_hand2, hand2);
    // Written back in the order S X D H T, player 1's first.
    EXPECT_EQ(WriteFen(game), "1sr2/1t3/5/1T3/HXR2 1 SDDxtt - 9");
}

// Every field at the edge of what it may hold, written back as it was read.
TEST(Fen, ReadsBackWhatItWrites) {
    const char* fens[] = {
        "dsrxh/1t1t1/5/1T1T1/HXRSD 1 - - 1", "dsrxh/1t1t1/2T2/3T1/HXRSD 2 - - 3",
        "r4/5/5/5/4R 1 SSXXDDHHTTTT - 200",  "r4/5/5/5/4R 2 SXDHTTsxdhtt - 5",
        "ssxxd/dhhct/c4/5/4R 1 - - 299",     "2R2/5/5/5/2r2 2 - 1 30",
        "2R2/5/3x1/5/2r2 1 T 1 31",          "4R/5/5/5/r4 1 - 2 44",
        "T3T/5/r4/5/R3t 1 - - 300",          "5/5/2r2/5/5 1 SXDH - 100",
        "3Ct/5/c1r2/5/R4 2 T - 88",
    };
    for (const char* fen : fens) {
        EXPECT_EQ(WriteFen(Read(fen)), fen);
    }
}

// Every game of random play, at every move, is written and read back as the same game: the
// same board, hands, side, turn and flags, and so the same plays below it. A game won by an
// arrived Ring is the one end a FEN has no field for, so such a game is followed to the move
// before it.
TEST(Fen, EveryPositionOfRandomGamesReadsBackAsItself) {
    std::mt19937 random(23);
    std::vector<Play> plays;
    int positions = 0;
    for (int games = 0; games < 200; ++games) {
        Game game = StartGame();
        while (true) {
            const bool arrivalWon = game.state.m_gameOver != 0 && game.state.m_turn < kDrawTurn &&
                                    game.state.m_kingArrived1 + game.state.m_kingArrived2 != 0;
            if (arrivalWon) {
                break;
            }
            const std::string fen = WriteFen(game);
            Game read;
            std::string error;
            ASSERT_TRUE(ReadFen(fen, read, error)) << fen << ": " << error;
            ASSERT_EQ(WriteFen(read), fen);
            ASSERT_EQ(read.position.m_board, game.position.m_board) << fen;
            // A slot a drop emptied is filled first again, so a hand may read back in other
            // slots of its kinds, with the same pieces and the same plays.
            for (int player = 1; player <= 2; ++player) {
                Hand written = HandOf(game.position, player);
                Hand back = HandOf(read.position, player);
                std::sort(written.begin(), written.end());
                std::sort(back.begin(), back.end());
                ASSERT_EQ(back, written) << fen;
            }
            ASSERT_EQ(read.state.m_player, game.state.m_player) << fen;
            ASSERT_EQ(read.state.m_turn, game.state.m_turn) << fen;
            ASSERT_EQ(read.state.m_kingArrived1, game.state.m_kingArrived1) << fen;
            ASSERT_EQ(read.state.m_kingArrived2, game.state.m_kingArrived2) << fen;
            ASSERT_EQ(read.state.m_gameOver, game.state.m_gameOver) << fen;
            ASSERT_EQ(CountLeaves(read.position, read.state, 2),
                      CountLeaves(game.position, game.state, 2))
                << fen;
            ++positions;
            if (game.state.m_gameOver != 0) {
                break;
            }
            plays.clear();
            ForEachPlay(game.position, game.state,
                        [&](const Play& play) { plays.push_back(play); });
            ASSERT_FALSE(plays.empty()) << fen;
            MakePlay(
                game.position, game.state,
                plays[std::uniform_int_distribution<std::size_t>(0, plays.size() - 1)(random)]);
        }
    }
    EXPECT_GT(positions, 5000);
}

struct Bad {
    const char* fen;
    const char* error;
};

TEST(Fen, RefusesWhatIsNoPositionOfTheGameAndSaysWhy) {
    const Bad cases[] = {
        {"", "5 fields"},
        {"dsrxh/1t1t1/5/1T1T1/HXRSD 1 - -", "5 fields"},
        {"dsrxh/1t1t1/5/1T1T1/HXRSD 1 - - 1 1", "5 fields"},
        {"dsrxh/1t1t1/5/1T1T1 1 - - 1", "5 ranks of 5 files"},
        {"dsrxh/1t1t1/5/1T1T1/HXRSD/5 1 - - 1", "5 ranks of 5 files"},
        {"dsrxh/1t1t1/6/1T1T1/HXRSD 1 - - 1", "'6' is no piece"},
        {"dsrxh/1t1t1/4/1T1T1/HXRSD 1 - - 1", "5 ranks of 5 files"},
        {"dsrxh/1t1t11/5/1T1T1/HXRSD 1 - - 1", "5 ranks of 5 files"},
        {"dsrxhd/1t1t1/5/1T1T1/HXRSD 1 - - 1", "5 ranks of 5 files"},
        {"dsrxh//5/1T1T1/HXRSD 1 - - 1", "5 ranks of 5 files"},
        {"dsrxh/1t1t1/5/1T1T1/HXRSD/ 1 - - 1", "5 ranks of 5 files"},
        {"dsrxh/1t0t1/5/1T1T1/HXRSD 1 - - 1", "'0' is no piece"},
        {"dsrxh/1q1t1/5/1T1T1/HXRSD 1 - - 1", "'q' is no piece"},
        {"dsrxh/1t1t1/5/1T1T1/HXRSD 0 - - 1", "side to move is 1 or 2"},
        {"dsrxh/1t1t1/5/1T1T1/HXRSD w - - 1", "side to move is 1 or 2"},
        {"dsrxh/1t1t1/5/1T1T1/HXRSD 1 R - 1", "R and C never stand in a hand"},
        {"dsrxh/1t1t1/5/1T1T1/HXRSD 1 c - 1", "R and C never stand in a hand"},
        {"dsrxh/1t1t1/5/1T1T1/HXRSD 1 -- - 1", "'-' is no piece for a hand"},
        {"dsrxh/1t1t1/5/1T1T1/HXRSD 1 S - 1", "more pieces of kind S"},
        {"dsrxh/1t1t1/5/1T1T1/HXRSD 1 tt - 1", "more pieces of kind T"},
        {"dsrxh/1t1c1/5/1T1C1/HXRSD 1 T - 1", "more pieces of kind T"},
        {"r4/5/5/5/4R 1 TTTTT - 1", "more pieces of kind T"},
        {"r4/5/5/5/4R 1 HHH - 1", "more pieces of kind H"},
        {"rr3/5/5/5/4R 1 - - 1", "player 2 has two Rings"},
        {"5/5/5/5/5 1 - - 1", "neither side has its Ring"},
        {"dsrxh/1t1t1/5/1T1T1/HXRSD 1 - 1 1", "player 1's Ring is not on its far rank"},
        {"dsrxh/1t1t1/5/1T1T1/HXRSD 1 - 2 1", "player 2's Ring is not on its far rank"},
        {"dsrxh/1t1t1/5/1T1T1/HXRSD 1 - 3 1", "arrival is -, 1 or 2"},
        {"dsrxh/1t1t1/5/1T1T1/HXRSD 1 - - 0", "turn is a number from 1 to 300"},
        {"dsrxh/1t1t1/5/1T1T1/HXRSD 1 - - 301", "turn is a number from 1 to 300"},
        {"dsrxh/1t1t1/5/1T1T1/HXRSD 1 - - 01", "turn is a number from 1 to 300"},
        {"dsrxh/1t1t1/5/1T1T1/HXRSD 1 - - -1", "turn is a number from 1 to 300"},
        {"dsrxh/1t1t1/5/1T1T1/HXRSD 1 - - 99999999999999999999", "turn is a number from 1"},
        {"dsrxh/1t1t1/5/1T1T1/HXRSD 1 - - 1x", "turn is a number from 1 to 300"},
    };
    for (const Bad& c : cases) {
        Game game = StartGame();
        game.state.m_turn = 7;
        std::string error;
        EXPECT_FALSE(ReadFen(c.fen, game, error)) << c.fen;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.fen << ": " << error;
        EXPECT_EQ(game.state.m_turn, 7) << c.fen;
        EXPECT_EQ(game.position.m_board, StartGame().position.m_board) << c.fen;
    }
}

} // namespace
} // namespace tesu::engine
