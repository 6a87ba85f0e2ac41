#pragma once

// Matches between two players: each opening, of 2 to 4 random plies that a shallow search finds
// about even, played twice with the colours swapped, the games shared among threads.

#include "match_players.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace tesu::bench {

using PlayerFactory = std::function<std::unique_ptr<Player>()>;

struct MatchResult {
    int wins = 0; // of the first player
    int draws = 0;
    int losses = 0;
    long plies = 0;
    double slowestMs[2] = {0, 0}; // the longest move of each player
    int overBudget[2] = {0, 0};   // moves past the budget by more than 50 ms
    int Games() const { return wins + draws + losses; }
};

MatchResult PlayMatch(const PlayerFactory& first, const PlayerFactory& second, int openings,
                      int threads, std::uint64_t seed);

// The first player's score and its Elo difference with the 95 % interval of that score.
struct Rating {
    double score = 0;
    double elo = 0;
    double low = 0;
    double high = 0;
};
Rating RatingOf(const MatchResult& result);

} // namespace tesu::bench
