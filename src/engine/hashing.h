#pragma once

// The key of a position for the transposition table: the board, the number of each kind in
// each hand (which slot holds a piece does not change the game), the side to move, the arrival
// flags, and the turns left when they are few enough for the draw to be within reach.

#include "rules/plays.h"

#include <cstdint>

namespace tesu::engine {

// Turns left at which the draw starts to count: no search reaches further.
constexpr int kCountedTurns = 256;

std::uint64_t HashOf(const Position& position, const TurnState& state);

// The key after `play`, which took `before` and `stateBefore` to `stateAfter` with `outcome`,
// found from the key before: what HashOf gives for the new position, with less work.
std::uint64_t HashAfter(std::uint64_t hash, const Position& before, const TurnState& stateBefore,
                        const TurnState& stateAfter, const Play& play, const MoveOutcome& outcome);

// A well-mixed 64-bit value of x: the step of SplitMix64.
constexpr std::uint64_t Mix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15u;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9u;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebu;
    return x ^ (x >> 31);
}

} // namespace tesu::engine
