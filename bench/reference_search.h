#pragma once

// The plain player the strongest level is measured against: iterative deepening of a bare
// alpha-beta on material alone, captures tried first, no table, no quiescence.

#include "rules/plays.h"

#include <chrono>
#include <cstdint>

namespace tesu::bench {

class ReferenceSearch {
public:
    // The best play found by the last depth completed within the time or the node count
    // (0 leaves a limit unset); false when the side to move has no play.
    bool Search(const Position& position, const TurnState& state, int moveTimeMs,
                std::uint64_t nodes, Play& best);
    // Of the last search: the deepest depth completed and the nodes visited.
    int Depth() const { return m_depth; }
    std::uint64_t Nodes() const { return m_nodes; }

private:
    int AlphaBeta(const Position& position, const TurnState& state, int depth, int alpha, int beta,
                  int ply, Play* best);
    bool OutOfTime();

    std::chrono::steady_clock::time_point m_deadline;
    bool m_timed = false;
    std::uint64_t m_nodes = 0;
    std::uint64_t m_nodeLimit = 0;
    bool m_aborted = false;
    int m_depth = 0;
};

} // namespace tesu::bench
