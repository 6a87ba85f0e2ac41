/*
 * Plays matches between two players on several threads and turns the tally into a score with an
 * Elo interval. Threads draw opening numbers from a shared counter; for each, a seeded random
 * opening is made, filtered by a shallow search, and played twice with the sides swapped. Each
 * thread has its own players, judging engine and tally, and the tallies are merged under a lock
 * when the thread runs out of openings. The rating is computed separately, from the merged tally
 * alone.
 */
#include "match.h"

#include "engine/search.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

namespace tesu::bench {

namespace {

// Passed by value into PlayGame, so both games of a pair begin from the same untouched opening.
struct Game {
    Position position;
    TurnState state;
};

// Whether the side to move can take the opposing Ring at once: such an opening is decided.
bool RingHangs(const Game& game) {
    bool hangs = false;
    ForEachPlay(game.position, game.state, [&](const Play& play) {
        // Only board moves can capture here; a drop has another slot value. The leading `hangs ||`
        // keeps an earlier find from being overwritten by later plays.
        hangs =
            hangs || (play.slot == kBoardMove && KindOf(game.position.m_board[play.to]) == Ring);
    });
    return hangs;
}

// A shallow search's verdict on an opening stays within this of even.
constexpr int kBalancedCentipawns = 150;

// 2 to 4 random plies from the start that leave a game still open: random plies may drop a
// piece or the Ring, and an opening already lost for one side says nothing of the players.
Game Opening(std::uint64_t seed, engine::Engine& judge) {
    // Seeded once, outside the loop: a rejected opening is followed by the next numbers of the
    // sequence, not by the same opening again.
    std::mt19937_64 random(seed);
    for (;;) {
        Game game;
        ResetPosition(game.position);
        const int plies = std::uniform_int_distribution<int>{2, 4}(random);
        bool over = false;
        for (int i = 0; i < plies && !over; ++i) {
            std::array<Play, 256> plays;
            int count = 0;
            ForEachPlay(game.position, game.state,
                        [&](const Play& play) { plays[count++] = play; });
            MakePlay(game.position, game.state,
                     plays[std::uniform_int_distribution<int>{0, count - 1}(random)]);
            over = game.state.m_gameOver != 0;
        }
        // Comes before the search, which need not be spent on an opening already decided.
        if (over || RingHangs(game)) {
            continue;
        }
        const engine::Score score =
            judge.Search(game.position, game.state, {.depth = 4}).info.score;
        // A score of another kind is no centipawn figure, so it is rejected before its value is
        // compared.
        if (score.kind == engine::Score::Kind::Centipawns &&
            std::abs(score.value) <= kBalancedCentipawns) {
            return game;
        }
    }
}

bool IsLegal(const Game& game, const Play& play) {
    bool legal = false;
    ForEachPlay(game.position, game.state, [&](const Play& p) { legal = legal || p == play; });
    return legal;
}

// Plays one game; returns 1, 0.5 or 0 for players[0], which plays side `firstSide`.
double PlayGame(Game game, std::array<Player*, 2> players, int firstSide, std::uint64_t seed,
                MatchResult& tally) {
    // Consecutive seeds, so that two players of the same kind do not draw the same random numbers.
    players[0]->NewGame(seed);
    players[1]->NewGame(seed + 1);
    while (game.state.m_gameOver == 0) {
        // Tested before Choose, so a player is asked only when it has a play to return.
        if (CountPlays(game.position, game.state) == 0) {
            return 0.5; // the side to move is stuck: nobody can go on
        }
        const int who = game.state.m_player == firstSide ? 0 : 1;
        const auto start = std::chrono::steady_clock::now();
        const Play play = players[who]->Choose(game.position, game.state);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        tally.slowestMs[who] = std::max(tally.slowestMs[who], ms);
        // A budget of 0 or less means none is checked. With 100 ms, a move counts as over from
        // just above 150 ms.
        if (players[who]->BudgetMs() > 0 && ms > players[who]->BudgetMs() + 50) {
            ++tally.overBudget[who];
        }
        // Stops the whole program, since a tally that includes an illegal play would be worthless.
        if (!IsLegal(game, play)) {
            std::fprintf(stderr, "an illegal play was chosen\n");
            std::abort();
        }
        const MoveOutcome outcome = MakePlay(game.position, game.state, play);
        ++tally.plies;
        if (outcome.gameResult == GameResult::Player1Wins ||
            outcome.gameResult == GameResult::Player2Wins) {
            const int winner = outcome.gameResult == GameResult::Player1Wins ? 1 : 2;
            return winner == firstSide ? 1.0 : 0.0;
        }
    }
    // The game ended without a winner: a draw.
    return 0.5;
}

} // namespace

MatchResult PlayMatch(const PlayerFactory& first, const PlayerFactory& second, int openings,
                      int threads, std::uint64_t seed) {
    MatchResult total;
    std::mutex lock;
    std::atomic<int> next{0};
    // Runs once in each thread, so the factories are called concurrently and must allow it; the
    // players they make stay within their thread.
    const auto work = [&] {
        const std::unique_ptr<Player> a = first();
        const std::unique_ptr<Player> b = second();
        engine::Engine judge(std::size_t{1} << 20);
        MatchResult mine;
        for (int opening = next++; opening < openings; opening = next++) {
            // Depends on the opening's number, not on the thread that takes it. Match seeds 1 and
            // 2 start at 1000003 and 2000006, so their openings share no seed while there are at
            // most 1000003 of them.
            const std::uint64_t gameSeed = seed * 1000003 + static_cast<std::uint64_t>(opening);
            const Game start = Opening(gameSeed, judge);
            for (const int side : {1, 2}) {
                // The score is the first player's whichever side it has. Times 4 plus side leaves
                // room for seed + 1: game seed 5 gives the players 21 and 22, then 22 and 23, and
                // game seed 6 starts at 25.
                const double score =
                    PlayGame(start, {a.get(), b.get()}, side,
                             gameSeed * 4 + static_cast<std::uint64_t>(side), mine);
                (score == 1.0 ? mine.wins : score == 0.0 ? mine.losses : mine.draws) += 1;
            }
        }
        const std::lock_guard guard(lock);
        total.wins += mine.wins;
        total.draws += mine.draws;
        total.losses += mine.losses;
        total.plies += mine.plies;
        for (int who = 0; who < 2; ++who) {
            // The slowest move is a maximum over the threads, while the counts add up.
            total.slowestMs[who] = std::max(total.slowestMs[who], mine.slowestMs[who]);
            total.overBudget[who] += mine.overBudget[who];
        }
    };
    std::vector<std::thread> pool;
    for (int i = 0; i < threads; ++i) {
        pool.emplace_back(work);
    }
    // The threads use this function's locals by reference, and `total` is complete only after the
    // last join.
    for (std::thread& thread : pool) {
        thread.join();
    }
    return total;
}

Rating RatingOf(const MatchResult& result) {
    const double n = result.Games();
    Rating rating;
    if (n == 0) {
        return rating;
    }
    // For 60 wins, 20 draws and 20 losses, s is 0.70, the variance 0.16 and the margin 1.96 * 0.04
    // = 0.078, which gives an Elo of about +147, from +86 to +218.
    const double s = (result.wins + 0.5 * result.draws) / n;
    const double variance = (result.wins * (1 - s) * (1 - s) +
                             result.draws * (0.5 - s) * (0.5 - s) + result.losses * s * s) /
                            n;
    const double margin = 1.96 * std::sqrt(variance / n);
    // A score of 0 or 1 has no finite Elo: it is taken as half a game from it.
    const auto elo = [n](double score) {
        // Also catches s - margin and s + margin when they leave the range 0 to 1. 200 wins in 200
        // games count as 0.9975, about +1040; the variance is then 0, so low and high are the same
        // figure.
        score = std::clamp(score, 0.5 / n, 1 - 0.5 / n);
        return -400 * std::log10(1 / score - 1);
    };
    rating.score = s;
    rating.elo = elo(s);
    rating.low = elo(s - margin);
    rating.high = elo(s + margin);
    return rating;
}

} // namespace tesu::bench
