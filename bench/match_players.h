#pragma once

// The players of the engine's matches, named by a short text:
//   greedy                   the most valuable capture, otherwise a random play
//   reference/ms=M           the plain material search at M ms a move (or /nodes=N)
//   level3, level8/nodes=N   the engine at a level, at its own budget or the one given
//                            (/ms=M or /nodes=N)

#include "engine/evaluation.h"
#include "rules/plays.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace tesu::bench {

class Player {
public:
    virtual ~Player() = default;
    // A new game; the seed varies a player's choices from game to game.
    virtual void NewGame(std::uint64_t seed) = 0;
    virtual Play Choose(const Position& position, const TurnState& state) = 0;
    // The time a move may take, 0 if it is not timed.
    virtual int BudgetMs() const = 0;
};

// The player a text names, or nullptr; `weights`, if given, replaces a level's evaluation.
std::unique_ptr<Player> MakePlayer(std::string_view spec, const engine::Weights* weights = nullptr);

} // namespace tesu::bench
