// Matches of the computer player: one match between two named players, or the ladder of the
// levels, each against the one below, level 1 against greedy play and the top level against
// the plain material search at equal time.
// Usage: engine_match A B OPENINGS [THREADS] [SEED]   (players as match_players.h names them)
//        engine_match ladder OPENINGS [THREADS] [SEED]
// Each opening is played twice, the colours swapped, so OPENINGS 100 gives 200 games.

#include "match.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using namespace tesu::bench;

// The levels' budgets in the ladder: their own, but for the top level's second, which plays
// at a node count of about a tenth of it so that a ladder finishes in minutes.
constexpr const char* kLadderPlayers[] = {
    "greedy", "level1", "level2",
    "level3", "level4", "level5",
    "level6", "level7", "level8/nodes=400000",
};
// The top level against the reference at two equal times a move.
constexpr const char* kTopMatches[][2] = {
    {"level8/ms=50", "reference/ms=50"},
    {"level8/ms=100", "reference/ms=100"},
};

PlayerFactory FactoryOf(const std::string& spec) {
    return [spec] { return MakePlayer(spec); };
}

void Report(const std::string& first, const std::string& second, const MatchResult& result) {
    const Rating rating = RatingOf(result);
    // A score of 0 or 1 bounds the Elo on one side only: the figures are those of half a game
    // less, and the open side is written as infinite.
    const auto bound = [](double elo, bool open) {
        char text[16];
        std::snprintf(text, sizeof text, open ? (elo < 0 ? "-inf" : "+inf") : "%+.0f", elo);
        return std::string(text);
    };
    const bool allWon = result.wins == result.Games();
    const bool allLost = result.losses == result.Games();
    std::printf("%-20s vs %-20s %4d games  +%d =%d -%d  %5.1f %%  Elo %+6.0f [%s, %s]  "
                "slowest move %.0f / %.0f ms, over budget + 50 ms: %d / %d\n",
                first.c_str(), second.c_str(), result.Games(), result.wins, result.draws,
                result.losses, 100 * rating.score, rating.elo,
                bound(allLost ? -1 : rating.low, allLost).c_str(),
                bound(allWon ? 1 : rating.high, allWon).c_str(), result.slowestMs[0],
                result.slowestMs[1], result.overBudget[0], result.overBudget[1]);
    std::fflush(stdout);
}

void Play(const std::string& first, const std::string& second, int openings, int threads,
          std::uint64_t seed) {
    Report(first, second, PlayMatch(FactoryOf(first), FactoryOf(second), openings, threads, seed));
}

} // namespace

int main(int argc, char** argv) {
    const bool ladder = argc >= 2 && std::string(argv[1]) == "ladder";
    const int first = ladder ? 2 : 3;
    if (argc < first + 1 || argc > first + 3) {
        std::fprintf(stderr, "usage: engine_match A B OPENINGS [THREADS] [SEED]\n"
                             "       engine_match ladder OPENINGS [THREADS] [SEED]\n");
        return 2;
    }
    const int openings = std::atoi(argv[first]);
    const int threads = argc > first + 1 ? std::atoi(argv[first + 1]) : 6;
    const std::uint64_t seed = argc > first + 2 ? std::strtoull(argv[first + 2], nullptr, 10) : 1;
    if (openings < 1 || openings > 100000 || threads < 1 || threads > 64) {
        std::fprintf(stderr, "OPENINGS 1 to 100000, THREADS 1 to 64\n");
        return 2;
    }
    if (!ladder) {
        if (!MakePlayer(argv[1]) || !MakePlayer(argv[2])) {
            std::fprintf(stderr, "unknown player: see bench/match_players.h\n");
            return 2;
        }
        Play(argv[1], argv[2], openings, threads, seed);
        return 0;
    }
    std::printf(
        "Method: %d openings of 2 to 4 random plies that a search of depth 4 finds within "
        "150 centipawns of even, each played twice with the colours swapped; a score is "
        "wins and half the draws; Elo from the score, its 95 %% interval from the games' "
        "standard error. Levels 1 to 7 play at their own budgets, level 8 at the node count "
        "named; the top level meets the reference at 50 and at 100 ms a move each.\n",
        openings);
    for (std::size_t i = 1; i < std::size(kLadderPlayers); ++i) {
        Play(kLadderPlayers[i], kLadderPlayers[i - 1], openings, threads, seed + i);
    }
    for (const auto& match : kTopMatches) {
        Play(match[0], match[1], openings, threads, seed);
    }
    return 0;
}
