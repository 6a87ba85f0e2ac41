#pragma once

// What each level searches with.

#include "engine/search.h"

namespace tesu::engine {

struct LevelPlan {
    SearchLimits limits; // the level's own budget, when the caller sets none
};

LevelPlan PlanOf(int level);

} // namespace tesu::engine
