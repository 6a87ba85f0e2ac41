#include "engine/levels.h"

namespace tesu::engine {

LevelPlan PlanOf(int level) {
    LevelPlan plan;
    if (level >= kMaxLevel) {
        plan.limits.moveTimeMs = 1000;
    } else {
        plan.limits.depth = level;
    }
    return plan;
}

} // namespace tesu::engine
