#include "engine/levels.h"

#include <algorithm>

namespace tesu::engine {

namespace {

// No level thinks longer than the top level's second, however deep its search goes.
constexpr int kLongestMs = 1000;

// By level, from 1: levels 1 to 4 look a fixed number of plies ahead, 5 to 7 a fixed number
// of nodes, the top level for a second. Measured against greedy play and each other by
// bench/engine_match.
constexpr LevelPlan kPlans[] = {
    {{.depth = 1, .moveTimeMs = kLongestMs}, 200, 370},
    {{.depth = 1, .moveTimeMs = kLongestMs}, 100, 250},
    {{.depth = 2, .moveTimeMs = kLongestMs}, 70, 150},
    {{.depth = 3, .moveTimeMs = kLongestMs}, 40, 70},
    {{.nodes = 5000, .moveTimeMs = kLongestMs}, 10, 10},
    {{.nodes = 12000, .moveTimeMs = kLongestMs}, 0, 0},
    {{.nodes = 60000, .moveTimeMs = kLongestMs}, 0, 0},
    {{.moveTimeMs = kLongestMs}, 0, 0},
};
static_assert(std::size(kPlans) == kMaxLevel);

} // namespace

LevelPlan PlanOf(int level) {
    return kPlans[std::clamp(level, kMinLevel, kMaxLevel) - kMinLevel];
}

} // namespace tesu::engine
