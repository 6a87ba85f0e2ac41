#include "engine/levels.h"

#include <algorithm>

namespace tesu::engine {

namespace {

// By level, from 1; measured against greedy play and each other by bench/engine_match.
constexpr LevelPlan kPlans[] = {
    {{.depth = 1}, 200, 500},    {{.depth = 1}, 100, 250},     {{.depth = 2}, 60, 120},
    {{.depth = 3}, 30, 50},      {{.depth = 4}, 15, 15},       {{.moveTimeMs = 100}, 0, 0},
    {{.moveTimeMs = 300}, 0, 0}, {{.moveTimeMs = 1000}, 0, 0},
};
static_assert(std::size(kPlans) == kMaxLevel);

} // namespace

LevelPlan PlanOf(int level) {
    return kPlans[std::clamp(level, kMinLevel, kMaxLevel) - kMinLevel];
}

} // namespace tesu::engine
