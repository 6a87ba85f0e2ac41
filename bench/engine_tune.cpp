// Picks the evaluation's weights by self-play: each weight in turn is moved up and down by a
// step, and a move is kept when the changed weights beat the current ones in a match at a
// fixed node count per move; passes repeat with half the step. Prints every trial, and the
// weights found in the form evaluation.h writes them.
// Usage: engine_tune [PASSES] [OPENINGS] [NODES] [THREADS]   (2, 100, 4000, 6)

#include "engine/evaluation.h"
#include "match.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace tesu;
using namespace tesu::bench;

// One tunable weight, named by pointer to member instead of by address, so the same knob can reach
// into any Weights object: main uses it on the trial and on the current weights. Either `field` is
// set, or `array` with `index`; Of tests `field` first.
struct Knob {
    std::string name;
    int engine::Weights::*field = nullptr;
    std::array<int, Horse + 1> engine::Weights::*array = nullptr;
    int index = 0;
    int& Of(engine::Weights& weights) const {
        return field != nullptr ? weights.*field
                                : (weights.*array)[static_cast<std::size_t>(index)];
    }
};

// Lists the knobs in the order each pass tries them; a change kept for an early knob is already in
// the weights against which later ones are tried.
std::vector<Knob> Knobs() {
    using W = engine::Weights;
    std::vector<Knob> knobs;
    // Indexed by piece kind, so the order must follow the kinds' values; the blanks are places the
    // loop, starting at Square, does not reach.
    constexpr const char* kNames[] = {"",     "",         "Square",  "Star",
                                      "Disk", "Triangle", "Circled", "Horse"};
    for (int kind = Square; kind <= Horse; ++kind) {
        knobs.push_back({std::string("board ") + kNames[kind], nullptr, &W::board, kind});
        // No hand knob is made for this kind, so its hand weight keeps its starting value
        // throughout.
        if (kind != CircledTriangle) {
            knobs.push_back({std::string("hand ") + kNames[kind], nullptr, &W::hand, kind});
        }
    }
    // Leaves `array` null: a single weight needs no index.
    knobs.push_back({"mobility", &W::mobility});
    knobs.push_back({"ringZoneAttacked", &W::ringZoneAttacked});
    knobs.push_back({"ringShelter", &W::ringShelter});
    knobs.push_back({"ringDropExposure", &W::ringDropExposure});
    knobs.push_back({"ringAdvance", &W::ringAdvance});
    knobs.push_back({"arrivalThreat", &W::arrivalThreat});
    knobs.push_back({"triangleAdvance", &W::triangleAdvance});
    knobs.push_back({"tempo", &W::tempo});
    knobs.push_back({"drawHorizon", &W::drawHorizon});
    return knobs;
}

void Print(const engine::Weights& w) {
    const auto array = [](const std::array<int, Horse + 1>& values) {
        std::string text = "{";
        for (std::size_t i = 0; i < values.size(); ++i) {
            text += (i ? ", " : "") + std::to_string(values[i]);
        }
        return text + "}";
    };
    std::printf("board%s hand%s mobility %d ringZoneAttacked %d ringShelter %d "
                "ringDropExposure %d ringAdvance %d arrivalThreat %d triangleAdvance %d "
                "tempo %d drawHorizon %d\n",
                array(w.board).c_str(), array(w.hand).c_str(), w.mobility, w.ringZoneAttacked,
                w.ringShelter, w.ringDropExposure, w.ringAdvance, w.arrivalThreat,
                w.triangleAdvance, w.tempo, w.drawHorizon);
    // A run is long; flushing shows the weights at once even when the output goes to a pipe or a
    // file.
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    const int passes = argc > 1 ? std::atoi(argv[1]) : 2;
    const int openings = argc > 2 ? std::atoi(argv[2]) : 100;
    const int nodes = argc > 3 ? std::atoi(argv[3]) : 4000;
    const int threads = argc > 4 ? std::atoi(argv[4]) : 6;
    if (argc > 5 || passes < 1 || passes > 20 || openings < 1 || openings > 10000 || nodes < 100 ||
        nodes > 10000000 || threads < 1 || threads > 64) {
        std::fprintf(stderr, "usage: engine_tune [PASSES] [OPENINGS] [NODES] [THREADS]\n");
        return 2;
    }
    // Both sides play with this one spec, so they differ in their weights alone; a node budget
    // also keeps a busy machine from weakening either.
    const std::string spec = "level8/nodes=" + std::to_string(nodes);
    // A change is kept when it scores this much against the weights before it.
    constexpr double kKeep = 0.55;
    engine::Weights current;
    std::printf("start: ");
    Print(current);
    std::uint64_t seed = 1000;
    for (int pass = 0; pass < passes; ++pass) {
        // A fraction of the weight's value: 0.25 in the first pass, 0.125 in the second, 0.0625 in
        // the third.
        const double step = 0.25 / (1 << pass);
        for (const Knob& knob : Knobs()) {
            for (const int sign : {1, -1}) {
                engine::Weights trial = current;
                // Refers into `trial`, so the change below alters the trial weights while
                // `current` stays as the opponent's.
                int& value = knob.Of(trial);
                // A weight of 100 moves by 25 in the first pass and 12 in the second. A weight of
                // 3 would move by 0 after truncation, hence the minimum of 1, without which the
                // trial would be a match between equals.
                const int delta = std::max(1, static_cast<int>(std::abs(value) * step));
                value += sign * delta;
                // A trial may bring a weight down to 0 but not below, and drawHorizon no lower
                // than 1. Skipped trials play no match and use up no seed.
                if (value < 0 || (knob.field == &engine::Weights::drawHorizon && value < 1)) {
                    continue;
                }
                // The players receive pointers to `trial` and `current`, so neither may change
                // during the match; PlayMatch joins its threads before it returns. A new seed per
                // trial keeps one set of openings from steering every choice.
                const MatchResult result = PlayMatch([&] { return MakePlayer(spec, &trial); },
                                                     [&] { return MakePlayer(spec, &current); },
                                                     openings, threads, ++seed);
                const Rating rating = RatingOf(result);
                // With 100 openings, 200 games, the trial needs 110 points; an even result leaves
                // the weights alone.
                const bool kept = rating.score >= kKeep;
                // Must come before `current` is replaced, as the old value is read from it here.
                std::printf("pass %d  %-18s %5d -> %5d  %5.1f %% of %d games%s\n", pass + 1,
                            knob.name.c_str(), knob.Of(current), value, 100 * rating.score,
                            result.Games(), kept ? "  kept" : "");
                std::fflush(stdout);
                if (kept) {
                    current = trial;
                    // Once the upward step is kept, the downward one is not tried; the knob's next
                    // chance is in the next pass.
                    break;
                }
            }
        }
        std::printf("after pass %d: ", pass + 1);
        Print(current);
    }
    return 0;
}
