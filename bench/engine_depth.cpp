// The computer player's speed: nodes per second of the top level's search beside the plain
// material reference on the same positions, and the depth each completes in a given time
// from the start and from five middle-game positions (the position after 30 plies of five
// games the engine played against itself at 2000 nodes a move, from seeded openings, that a
// search of depth 6 does not find decided).
// Usage: engine_depth [MS]   (1000)

#include "engine/search.h"
#include "reference_search.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

using namespace tesu;

struct Game {
    Position position;
    TurnState state;
};

Game MiddleGame(unsigned seed) {
    for (;; ++seed) {
        Game game;
        ResetPosition(game.position);
        std::mt19937 random(seed);
        engine::Engine engine(std::size_t{1} << 20);
        for (int ply = 0; ply < 30 && game.state.m_gameOver == 0; ++ply) {
            Play play{};
            if (ply < 3) {
                Play plays[256];
                int count = 0;
                ForEachPlay(game.position, game.state, [&](const Play& p) { plays[count++] = p; });
                play = plays[random() % static_cast<unsigned>(count)];
            } else {
                play = engine.Search(game.position, game.state, {.nodes = 2000}).best;
            }
            MakePlay(game.position, game.state, play);
        }
        // A game already decided would say nothing of the depth.
        if (game.state.m_gameOver == 0 &&
            engine.Search(game.position, game.state, {.depth = 6}).info.score.kind ==
                engine::Score::Kind::Centipawns) {
            return game;
        }
    }
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

} // namespace

int main(int argc, char** argv) {
    const int ms = argc > 1 ? std::atoi(argv[1]) : 1000;
    if (argc > 2 || ms < 10 || ms > 60000) {
        std::fprintf(stderr, "usage: engine_depth [MS]   (10 to 60000)\n");
        return 2;
    }
    Game games[6];
    ResetPosition(games[0].position);
    for (int i = 1; i < 6; ++i) {
        games[i] = MiddleGame(static_cast<unsigned>(100 * i));
    }
    std::printf("%-16s %8s %12s %10s   %8s %12s %10s\n", "position", "depth", "nodes", "M nodes/s",
                "ref depth", "ref nodes", "M nodes/s");
    double engineRate = 0;
    double referenceRate = 0;
    int engineDepth = 0;
    int referenceDepth = 0;
    for (int i = 0; i < 6; ++i) {
        engine::Engine engine;
        auto start = std::chrono::steady_clock::now();
        const engine::SearchResult result =
            engine.Search(games[i].position, games[i].state, {.moveTimeMs = ms});
        const double engineSeconds = Seconds(start);
        bench::ReferenceSearch reference;
        Play best{};
        start = std::chrono::steady_clock::now();
        reference.Search(games[i].position, games[i].state, ms, 0, best);
        const double referenceSeconds = Seconds(start);
        const double rate = static_cast<double>(result.info.nodes) / engineSeconds / 1e6;
        const double refRate = static_cast<double>(reference.Nodes()) / referenceSeconds / 1e6;
        std::printf("%-16s %8d %12llu %10.2f   %8d %12llu %10.2f\n",
                    i == 0 ? "start" : ("middle game " + std::to_string(i)).c_str(),
                    result.info.depth, static_cast<unsigned long long>(result.info.nodes), rate,
                    reference.Depth(), static_cast<unsigned long long>(reference.Nodes()), refRate);
        engineRate += rate / 6;
        referenceRate += refRate / 6;
        engineDepth += result.info.depth;
        referenceDepth += reference.Depth();
    }
    std::printf("mean over the six, %d ms a move: engine depth %.1f at %.2f M nodes/s, "
                "reference depth %.1f at %.2f M nodes/s\n",
                ms, engineDepth / 6.0, engineRate, referenceDepth / 6.0, referenceRate);
    return 0;
}
