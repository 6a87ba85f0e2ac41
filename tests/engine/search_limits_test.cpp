// Each limit of a search ends it: a depth, a node count, a time, and Stop from another thread.

#include "engine/search.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace tesu::engine {
namespace {

using Clock = std::chrono::steady_clock;

struct Start {
    Position position;
    TurnState state;
    Start() { ResetPosition(position); }
};

TEST(SearchLimits, DepthIsReachedAndNotPassed) {
    Engine engine;
    const Start start;
    for (const int depth : {1, 3, 5}) {
        const SearchResult result = engine.Search(start.position, start.state, {.depth = depth});
        ASSERT_TRUE(result.hasMove);
        EXPECT_EQ(result.info.depth, depth);
    }
}

TEST(SearchLimits, NodeCountIsNotPassed) {
    Engine engine;
    const Start start;
    for (const std::uint64_t nodes : {5000u, 50000u}) {
        const SearchResult result = engine.Search(start.position, start.state, {.nodes = nodes});
        ASSERT_TRUE(result.hasMove);
        EXPECT_LE(result.info.nodes, nodes);
        EXPECT_GE(result.info.nodes, nodes / 2);
    }
}

TEST(SearchLimits, MoveTimeEndsTheSearch) {
    Engine engine;
    const Start start;
    const auto begin = Clock::now();
    const SearchResult result = engine.Search(start.position, start.state, {.moveTimeMs = 100});
    const auto elapsed = Clock::now() - begin;
    ASSERT_TRUE(result.hasMove);
    EXPECT_GE(elapsed, std::chrono::milliseconds(95));
    EXPECT_LE(elapsed, std::chrono::milliseconds(150));
}

TEST(SearchLimits, StopFromAnotherThreadEndsTheSearchWithinTenMilliseconds) {
    Engine engine;
    const Start start;
    for (int round = 0; round < 5; ++round) {
        Clock::time_point stopped;
        std::thread stopper([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(30 + 10 * round));
            stopped = Clock::now();
            engine.Stop();
        });
        // The deadline fails the test if Stop is not heard.
        const SearchResult result =
            engine.Search(start.position, start.state, {.moveTimeMs = 5000});
        const auto returned = Clock::now();
        stopper.join();
        ASSERT_TRUE(result.hasMove);
        EXPECT_LE(returned - stopped, std::chrono::milliseconds(10));
    }
}

// A Stop that comes before its search ends that search at once, with a move, and no other.
TEST(SearchLimits, StopBeforeSearchEndsThatSearchOnly) {
    Engine engine;
    const Start start;
    engine.Stop();
    const auto begin = Clock::now();
    const SearchResult stopped = engine.Search(start.position, start.state, {.moveTimeMs = 5000});
    EXPECT_LE(Clock::now() - begin, std::chrono::milliseconds(10));
    EXPECT_TRUE(stopped.hasMove);
    const SearchResult next = engine.Search(start.position, start.state, {.depth = 4});
    EXPECT_EQ(next.info.depth, 4);
}

// An observer hears each completed iteration, deeper each time, with a line that starts with
// the move the search returns.
TEST(SearchLimits, ObserverHearsEveryIteration) {
    struct Depths final : SearchObserver {
        int last = 0;
        bool rising = true;
        void OnIteration(const SearchInfo& info) override {
            rising = rising && info.depth == last + 1 && info.pvLength > 0;
            last = info.depth;
        }
    } depths;
    Engine engine;
    const Start start;
    const SearchResult result = engine.Search(start.position, start.state, {.depth = 6}, &depths);
    EXPECT_TRUE(depths.rising);
    EXPECT_EQ(depths.last, 6);
    EXPECT_EQ(result.info.pv[0], result.best);
}

} // namespace
} // namespace tesu::engine
