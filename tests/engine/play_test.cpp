// The engine in play: every move it makes is one the rules allow, a seed and a node limit
// give the same game twice, and the levels keep their order over a short match.

#include "engine/search.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace tesu::engine {
namespace {

struct Game {
    Position position;
    TurnState state;
    Game() { ResetPosition(position); }
};

std::vector<Play> PlaysOf(const Game& game) {
    std::vector<Play> plays;
    ForEachPlay(game.position, game.state, [&](const Play& play) { plays.push_back(play); });
    return plays;
}

bool IsLegal(const Game& game, const Play& play) {
    for (const Play& legal : PlaysOf(game)) {
        if (legal == play) {
            return true;
        }
    }
    return false;
}

// A position some random plies into a game that is not over.
Game RandomPosition(std::mt19937& random, int plies) {
    for (;;) {
        Game game;
        for (int i = 0; i < plies && game.state.m_gameOver == 0; ++i) {
            const std::vector<Play> plays = PlaysOf(game);
            if (plays.empty()) {
                break;
            }
            MakePlay(game.position, game.state, plays[random() % plays.size()]);
        }
        if (game.state.m_gameOver == 0 && !PlaysOf(game).empty()) {
            return game;
        }
    }
}

TEST(EnginePlay, EveryLevelsMoveIsLegalInThousandsOfRandomPositions) {
    std::mt19937 random(7);
    std::vector<Engine> engines(kMaxLevel);
    for (int level = kMinLevel; level <= kMaxLevel; ++level) {
        engines[level - 1].SetLevel(level);
        engines[level - 1].SetSeed(static_cast<std::uint64_t>(level));
    }
    for (int i = 0; i < 3000; ++i) {
        const Game game = RandomPosition(random, static_cast<int>(random() % 120));
        Engine& engine = engines[i % kMaxLevel];
        const SearchResult result = engine.Search(game.position, game.state, {.nodes = 400});
        ASSERT_TRUE(result.hasMove) << "position " << i;
        ASSERT_TRUE(IsLegal(game, result.best)) << "position " << i << ", level " << engine.Level();
        // The principal variation is a line of legal plays from the position.
        Game line = game;
        for (int ply = 0; ply < result.info.pvLength && line.state.m_gameOver == 0; ++ply) {
            ASSERT_TRUE(IsLegal(line, result.info.pv[ply])) << "position " << i << ", ply " << ply;
            MakePlay(line.position, line.state, result.info.pv[ply]);
        }
    }
}

// The plays of a game between two engines at `level` with one seed, from a fixed opening.
std::vector<Play> GameOf(int level, std::uint64_t seed, int plies) {
    Engine first;
    Engine second;
    for (Engine* engine : {&first, &second}) {
        engine->SetLevel(level);
        engine->SetSeed(seed);
    }
    std::mt19937 random(3);
    Game game = RandomPosition(random, 3);
    std::vector<Play> played;
    for (int i = 0; i < plies && game.state.m_gameOver == 0; ++i) {
        Engine& engine = game.state.m_player == 1 ? first : second;
        const SearchResult result = engine.Search(game.position, game.state, {.nodes = 3000});
        if (!result.hasMove) {
            break;
        }
        played.push_back(result.best);
        MakePlay(game.position, game.state, result.best);
    }
    return played;
}

TEST(EnginePlay, SameSeedAndNodeLimitGiveTheSameGame) {
    for (const int level : {1, 3, 8}) {
        const std::vector<Play> once = GameOf(level, 11, 60);
        ASSERT_GT(once.size(), 10u);
        EXPECT_EQ(once, GameOf(level, 11, 60)) << "level " << level;
    }
    // The weak levels' mistakes come from the seed.
    EXPECT_NE(GameOf(1, 11, 60), GameOf(1, 12, 60));
}

// Level 8 at a few thousand nodes a move against level 1, each opening with either colour.
TEST(EnginePlay, TopLevelBeatsTheFirstClearly) {
    std::mt19937 random(5);
    double score = 0;
    int games = 0;
    for (int opening = 0; opening < 12; ++opening) {
        const Game start = RandomPosition(random, 2 + opening % 3);
        for (const int topSide : {1, 2}) {
            Engine top;
            Engine first;
            first.SetLevel(1);
            first.SetSeed(static_cast<std::uint64_t>(opening));
            Game game = start;
            GameResult result = GameResult::DrawnGame;
            while (game.state.m_gameOver == 0) {
                Engine& engine = game.state.m_player == topSide ? top : first;
                const SearchResult found =
                    engine.Search(game.position, game.state, {.nodes = 3000});
                if (!found.hasMove) {
                    break;
                }
                result = MakePlay(game.position, game.state, found.best).gameResult;
            }
            const GameResult topWins =
                topSide == 1 ? GameResult::Player1Wins : GameResult::Player2Wins;
            score += result == topWins ? 1.0 : result == GameResult::DrawnGame ? 0.5 : 0.0;
            ++games;
        }
    }
    EXPECT_GE(score / games, 0.85) << score << " of " << games;
}

// Each level has a budget of its own, none smaller than the level's below; the top level
// thinks for a second.
TEST(EnginePlay, LevelBudgetsNeverShrink) {
    Engine engine;
    EXPECT_EQ(engine.Level(), kMaxLevel);
    EXPECT_EQ(engine.LevelLimits().moveTimeMs, 1000);
    SearchLimits last;
    for (int level = kMinLevel; level <= kMaxLevel; ++level) {
        engine.SetLevel(level);
        const SearchLimits limits = engine.LevelLimits();
        EXPECT_TRUE(limits.depth != 0 || limits.moveTimeMs != 0) << "level " << level;
        EXPECT_TRUE(limits.depth == 0 || limits.depth >= last.depth) << "level " << level;
        EXPECT_GE(limits.moveTimeMs, last.moveTimeMs) << "level " << level;
        last = limits;
    }
}

} // namespace
} // namespace tesu::engine
