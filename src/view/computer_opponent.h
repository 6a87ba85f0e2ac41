#pragma once

// What the view keeps of the computer: the search, the timer that paces the computer's two
// presses, and a hint while one shows. Made only when the computer plays or the first hint
// is asked for.

#include "platform/loop/ui_thread.h"
#include "rules/plays.h"
#include "view/computer_search.h"

#include <chrono>

namespace tesu {

struct ComputerOpponent {
    explicit ComputerOpponent(int level) : search(level) {}

    enum class Step {
        Idle,
        Thinking,  // the search for the computer's move runs
        Showing,   // its piece is selected, its destination pressed next
        HintSearch // the search for a hint runs
    };

    ComputerSearch search;
    CUiTimer timer;
    Step step = Step::Idle;
    Play play{};           // the computer's move being made
    bool pressing = false; // the computer's own press is under way
    std::chrono::steady_clock::time_point started;
    bool hintShown = false;
    Play hint{};
    int hintPlayer = 0;
};

} // namespace tesu
