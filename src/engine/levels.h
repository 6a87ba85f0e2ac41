#pragma once

// What each level searches with. The weaker levels make a beginner's mistakes rather than
// random ones: they look less far, misjudge positions by a seeded noise, and now and then
// overlook a capture, their own or the opponent's.

#include "engine/search.h"

namespace tesu::engine {

struct LevelPlan {
    SearchLimits limits;  // the level's own budget, when the caller sets none
    int noise = 0;        // the evaluation is off by up to this many centipawns either way
    int missPermille = 0; // the chance that a capture goes unseen, at any node
};

LevelPlan PlanOf(int level);

} // namespace tesu::engine
