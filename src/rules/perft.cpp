#include "rules/perft.h"

#include "rules/plays.h"

#include <cassert>

namespace tesu {

namespace {

// The board's occupancy goes down the tree beside the position, changed by each play, rather
// than read again from the board at every node.
std::uint64_t CountFrom(const Position& position, const TurnState& state,
                        const Occupancy& occupancy, int depth) {
    // The last ply is counted, not made: every play of a node is one leaf.
    if (depth == 1) {
        return static_cast<std::uint64_t>(CountPlays(position, state, occupancy));
    }
    // Each child is made on a copy by the rules' own move and drop, so the tree is the game's.
    std::uint64_t leaves = 0;
    ForEachPlay(position, state, occupancy, [&](const Play& play) {
        Position next = position;
        TurnState nextState = state;
        MakePlay(next, nextState, play);
        const Occupancy nextOccupancy = OccupancyAfter(occupancy, play, state.m_player);
        assert(nextOccupancy == OccupancyOf(next.m_board));
        leaves += CountFrom(next, nextState, nextOccupancy, depth - 1);
    });
    return leaves;
}

} // namespace

std::uint64_t CountLeaves(const Position& position, const TurnState& state, int depth) {
    assert(depth >= 0);
    if (depth == 0) {
        return 1;
    }
    return CountFrom(position, state, OccupancyOf(position.m_board), depth);
}

} // namespace tesu
