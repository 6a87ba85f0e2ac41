// The key the search carries from play to play is the key of the position it reaches, and the
// key tells apart what the game tells apart.

#include "engine/hashing.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace tesu::engine {
namespace {

TEST(Hashing, KeyCarriedThroughRandomGamesIsThePositionsOwn) {
    std::mt19937 random(23);
    int plays = 0;
    for (int game = 0; game < 200; ++game) {
        Position position;
        ResetPosition(position);
        TurnState state;
        std::uint64_t hash = HashOf(position, state);
        while (state.m_gameOver == 0) {
            std::vector<Play> choices;
            ForEachPlay(position, state, [&](const Play& play) { choices.push_back(play); });
            if (choices.empty()) {
                break;
            }
            const Play play = choices[random() % choices.size()];
            const Position before = position;
            const TurnState stateBefore = state;
            const MoveOutcome outcome = MakePlay(position, state, play);
            if (outcome.gameResult != GameResult::NoResult) {
                break;
            }
            hash = HashAfter(hash, before, stateBefore, state, play, outcome);
            ASSERT_EQ(hash, HashOf(position, state))
                << "game " << game << ", turn " << state.m_turn;
            ++plays;
        }
    }
    EXPECT_GT(plays, 5000);
}

TEST(Hashing, SideFlagsTurnsLeftAndHandsChangeTheKey) {
    Position position;
    ResetPosition(position);
    const TurnState state;
    const std::uint64_t start = HashOf(position, state);

    TurnState other = state;
    other.m_player = 2;
    EXPECT_NE(HashOf(position, other), start);
    other = state;
    other.m_kingArrived1 = 1;
    EXPECT_NE(HashOf(position, other), start);
    other = state;
    other.m_kingArrived2 = 1;
    EXPECT_NE(HashOf(position, other), start);
    // Far from the draw the turn does not matter; near it, it does.
    other = state;
    other.m_turn = 2;
    EXPECT_EQ(HashOf(position, other), start);
    TurnState late = state;
    late.m_turn = kDrawTurn - 10;
    TurnState later = late;
    later.m_turn = kDrawTurn - 9;
    EXPECT_NE(HashOf(position, late), HashOf(position, later));

    // A Triangle in the first or the second slot of its kind is the same hand.
    Position first = position;
    first.m_hand1[8] = MakeCode(Triangle, 1);
    Position second = position;
    second.m_hand1[9] = MakeCode(Triangle, 1);
    EXPECT_EQ(HashOf(first, state), HashOf(second, state));
    EXPECT_NE(HashOf(first, state), start);
    Position two = first;
    two.m_hand1[9] = MakeCode(Triangle, 1);
    EXPECT_NE(HashOf(two, state), HashOf(first, state));
    Position theirs = position;
    theirs.m_hand2[3] = MakeCode(Triangle, 2);
    EXPECT_NE(HashOf(theirs, state), HashOf(first, state));
}

} // namespace
} // namespace tesu::engine
