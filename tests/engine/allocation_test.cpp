// An engine allocates its table when it is made and nothing after: a thousand searches of
// varied positions, with an observer told of every iteration, leave the heap untouched.

#include "engine/search.h"

#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>
#include <random>

namespace {

// Every allocation of the test program passes here.
std::atomic<long> g_allocations{0};

} // namespace

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace tesu::engine {
namespace {

struct Counter final : SearchObserver {
    int iterations = 0;
    void OnIteration(const SearchInfo&) override { ++iterations; }
};

TEST(EngineMemory, ThousandSearchesAllocateNothing) {
    Engine engine;
    Counter counter;
    std::mt19937 random(9);
    Position positions[50];
    TurnState states[50];
    // The positions are made before counting: the test's own containers allocate.
    for (int i = 0; i < 50; ++i) {
        ResetPosition(positions[i]);
        const int plies = static_cast<int>(random() % 60);
        for (int ply = 0; ply < plies && states[i].m_gameOver == 0; ++ply) {
            Play plays[256];
            int count = 0;
            ForEachPlay(positions[i], states[i], [&](const Play& play) { plays[count++] = play; });
            if (count == 0) {
                break;
            }
            MakePlay(positions[i], states[i], plays[random() % count]);
        }
    }
    const long before = g_allocations.load();
    for (int search = 0; search < 1000; ++search) {
        engine.SetLevel(1 + search % kMaxLevel);
        if (search % 100 == 0) {
            engine.NewGame();
        }
        engine.Search(positions[search % 50], states[search % 50],
                      {.nodes = static_cast<std::uint64_t>(200 + search % 7 * 300)}, &counter);
    }
    EXPECT_EQ(g_allocations.load() - before, 0);
    // The searches did search: most positions are open and give several iterations.
    EXPECT_GT(counter.iterations, 900);
}

} // namespace
} // namespace tesu::engine
