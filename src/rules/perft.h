#pragma once

#include "rules/position.h"
#include "rules/turn.h"

#include <cstdint>

namespace tesu {

// The number of leaves of the game tree `depth` plies below the position: every board move and
// every drop from every occupied hand slot onto every empty cell counts, two identical pieces in
// two slots count twice, and a finished game has no moves. Depth 0 is the position itself.
// Nothing is allocated.
std::uint64_t CountLeaves(const Position& position, const TurnState& state, int depth);

} // namespace tesu
