/*
 * Plays thousands of random games from the initial position and checks the rules after every
 * single step. Each turn lists the legal plays, picks one, copies position and state, and runs the
 * play through PlayScript. CheckStep then compares the new state and outcome with the copies,
 * working out the expected result by itself, and CheckPosition checks the pieces on the board and
 * in both hands. The first failure stops the step loop and the game loop, so the messages describe
 * one game.
 */
#include "play_script.h"
#include "rules/plays.h"

#include <array>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace tesu {
namespace {

using test::Drop;
using test::Move;
using test::Play;

constexpr int kGames = 5000;

// The code each hand slot may hold besides 0.
constexpr Hand kHand1Kinds = {21, 21, 31, 31, 41, 41, 71, 71, 51, 51, 51, 51};
// The two hands order their kinds differently, so a slot number means nothing without its player:
// slot 4 may hold 41 in hand 1 but 72 in hand 2.
constexpr Hand kHand2Kinds = {52, 52, 52, 52, 72, 72, 42, 42, 32, 32, 22, 22};

// Every board move and drop of the side to move, as the input controller would request it.
void CollectLegalPlays(const Position& position, const TurnState& state, std::vector<Play>& plays) {
    // The caller passes the same vector every turn; clearing it drops the last turn's plays but
    // keeps the storage.
    plays.clear();
    ForEachPlay(position, state, [&](const tesu::Play& play) {
        const int to = play.to;
        plays.push_back(play.slot == kBoardMove
                            ? Move(FileOf(play.from), RankOf(play.from), FileOf(to), RankOf(to))
                            : Drop(state.m_player, play.slot, FileOf(to), RankOf(to)));
    });
}

// Pieces of each kind on the board and in both hands; a CircledTriangle counts as a Triangle.
std::array<int, 8> CountKinds(const Position& position) {
    std::array<int, 8> counts{};
    // Folding the promoted kind into Triangle keeps the total at four through promotion, capture
    // and drop.
    auto count = [&](PieceCode code) {
        if (code != 0) {
            ++counts[KindOf(code) == CircledTriangle ? Triangle : KindOf(code)];
        }
    };
    for (PieceCode code : position.m_board) {
        count(code);
    }
    for (int slot = 0; slot < kHandSlots; ++slot) {
        count(position.m_hand1[slot]);
        count(position.m_hand2[slot]);
    }
    return counts;
}

// Pieces change places and owners but do not vanish: two each of Square, Star, Disk and Horse and
// four Triangles stay in play throughout. A captured Ring is the exception, as it enters neither
// hand and leaves one Ring to count.
void CheckPosition(const Position& position, bool ringTaken) {
    for (PieceCode code : position.m_board) {
        if (code != 0 && !IsPieceCode(code)) {
            ADD_FAILURE() << "board holds " << +code;
        }
    }
    for (int slot = 0; slot < kHandSlots; ++slot) {
        const PieceCode one = position.m_hand1[slot];
        const PieceCode two = position.m_hand2[slot];
        if (one != 0 && one != kHand1Kinds[slot]) {
            ADD_FAILURE() << "hand 1 slot " << slot << " holds " << +one;
        }
        if (two != 0 && two != kHand2Kinds[slot]) {
            ADD_FAILURE() << "hand 2 slot " << slot << " holds " << +two;
        }
    }
    const std::array<int, 8> counts = CountKinds(position);
    EXPECT_EQ(counts[Ring], ringTaken ? 1 : 2);
    for (int kind : {Square, Star, Disk, Horse}) {
        EXPECT_EQ(counts[kind], 2) << "kind " << kind;
    }
    EXPECT_EQ(counts[Triangle], 4);
}

// Checks one step against the state before it; returns whether it captured a Ring.
bool CheckStep(const Position& before, const TurnState& stateBefore, const Play& play,
               const MoveOutcome& outcome, const TurnState& state) {
    // With players numbered 1 and 2, 3 - player gives the other one. The turn passes even on the
    // step that ends the game.
    EXPECT_EQ(state.m_player, 3 - stateBefore.m_player) << "moves must alternate";
    // After one Ring has arrived, the next board move ends the game, so the second flag must not
    // be set as well.
    EXPECT_LE(state.m_kingArrived1 + state.m_kingArrived2, 1);
    EXPECT_GE(state.m_kingArrived1, stateBefore.m_kingArrived1) << "a flag is never cleared";
    EXPECT_GE(state.m_kingArrived2, stateBefore.m_kingArrived2) << "a flag is never cleared";

    const PieceCode mover =
        play.drop ? 0 : before.m_board[CellIndex(play.fileOrPlayer, play.rankOrSlot)];
    if (state.m_kingArrived1 > stateBefore.m_kingArrived1) {
        EXPECT_TRUE(mover == MakeCode(Ring, 1) && play.toRank == 0) << "flag 1 set by no arrival";
    }
    if (state.m_kingArrived2 > stateBefore.m_kingArrived2) {
        EXPECT_TRUE(mover == MakeCode(Ring, 2) && play.toRank == 4) << "flag 2 set by no arrival";
    }
    const PieceCode captured = play.drop ? 0 : before.m_board[CellIndex(play.toFile, play.toRank)];
    const bool ringTaken = KindOf(captured) == Ring;
    const bool arrivedBefore = stateBefore.m_kingArrived1 + stateBefore.m_kingArrived2 == 1;
    const bool wins = !play.drop && (ringTaken || arrivedBefore);
    if (wins) {
        // Taking a Ring outranks an earlier arrival. If flag 2 is set and player 1 captures code
        // 12, the winner is 3 - 2 = 1; without the capture, that same board move would win for
        // player 2.
        const int winner =
            ringTaken ? 3 - OwnerOf(captured) : (stateBefore.m_kingArrived1 == 1 ? 1 : 2);
        EXPECT_EQ(outcome.gameResult,
                  winner == 1 ? GameResult::Player1Wins : GameResult::Player2Wins);
        EXPECT_EQ(state.m_turn, stateBefore.m_turn) << "a winning move is not counted";
        EXPECT_EQ(state.m_gameOver, 1);
    } else {
        EXPECT_EQ(state.m_turn, stateBefore.m_turn + 1);
        // The draw falls on the step that brings the counter to kDrawTurn. A win on that step
        // comes first, because a winning move leaves the counter alone.
        const bool draw = state.m_turn == kDrawTurn;
        EXPECT_EQ(outcome.gameResult, draw ? GameResult::DrawnGame : GameResult::NoResult);
        EXPECT_EQ(state.m_gameOver, draw ? 1 : 0);
    }
    return ringTaken;
}

TEST(RandomPlayout, ThousandsOfGamesKeepEveryInvariant) {
    // The fixed seed makes a failure repeatable with the same standard library. The distributions
    // may map the generator's numbers differently in another one, so game numbers need not match
    // across platforms.
    std::mt19937 random{20240517};
    int ringCaptures = 0;
    int arrivalWins = 0;
    int draws = 0;
    std::vector<Play> plays;
    plays.reserve(512);
    for (int game = 0; game < kGames && !HasFailure(); ++game) {
        Position position;
        TurnState state;
        ResetPosition(position);
        ResetTurnState(state);
        // Random games rarely last 299 turns; the counter looks at nothing else, so every other
        // game starts it late to reach the draw as well.
        if (game % 2 == 1) {
            // Both bounds are included. At kDrawTurn - 1 the very first play draws unless it wins.
            state.m_turn = std::uniform_int_distribution<int>{1, kDrawTurn - 1}(random);
        }
        bool ringTaken = false;
        while (state.m_gameOver == 0 && !HasFailure()) {
            CollectLegalPlays(position, state, plays);
            ASSERT_FALSE(plays.empty()) << "game " << game << " has no move";
            // The upper bound is included, hence size() - 1; on an empty list it would wrap round
            // to a huge index, which the assertion above rules out.
            const Play play =
                plays[std::uniform_int_distribution<std::size_t>{0, plays.size() - 1}(random)];
            const Position before = position;
            const TurnState stateBefore = state;
            const MoveOutcome outcome = test::PlayScript(position, state, std::span{&play, 1});
            // Overwriting the flag at each step is enough, because a Ring capture ends the game
            // and so can happen on the last step alone.
            ringTaken = CheckStep(before, stateBefore, play, outcome, state);
            CheckPosition(position, ringTaken);
            if (HasFailure()) {
                ADD_FAILURE() << "in game " << game << " at turn " << stateBefore.m_turn;
            }
            if (state.m_gameOver == 1) {
                const bool drawn = outcome.gameResult == GameResult::DrawnGame;
                ringCaptures += ringTaken ? 1 : 0;
                arrivalWins += !ringTaken && !drawn ? 1 : 0;
                draws += drawn ? 1 : 0;
            }
        }
    }
    // The seed must reach every way a game can end, or the checks above miss a path.
    EXPECT_GT(ringCaptures, 0);
    EXPECT_GT(arrivalWins, 0);
    EXPECT_GT(draws, 0);
}

} // namespace
} // namespace tesu
