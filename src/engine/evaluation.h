#pragma once

// The static value of a position, from the side to move's point of view, in centipawns.

#include "rules/turn.h"

#include <array>

namespace tesu::engine {

// What each feature is worth; by kind where it is indexed, the Ring's entry unused.
struct Weights {
    std::array<int, Horse + 1> board{0, 0, 500, 330, 320, 100, 320, 280};
    std::array<int, Horse + 1> hand{0, 0, 520, 350, 340, 130, 0, 300};
};

int Evaluate(const Position& position, const TurnState& state, const Weights& weights);

// A piece's worth for ordering captures, most valuable victim first; the Ring above all.
int OrderValue(PieceCode code);

} // namespace tesu::engine
