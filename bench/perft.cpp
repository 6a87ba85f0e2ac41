// The leaves of the game tree from the initial position at each depth up to the one given,
// with leaves per second on one core (the fastest of five counts) and the allocations made
// while counting.
// Usage: perft [DEPTH]   (DEPTH 1 to 9, 7 when left out)

#include "rules/perft.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

// Every allocation of the program passes here, so that the counting can show it makes none.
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

int main(int argc, char** argv) {
    const long depth = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 7;
    if (argc > 2 || depth < 1 || depth > 9) {
        std::fprintf(stderr, "usage: perft [DEPTH]   (DEPTH 1 to 9)\n");
        return 2;
    }
    tesu::Position position;
    tesu::ResetPosition(position);
    const tesu::TurnState state;
    // The fastest of a few counts, the one a busy machine disturbed least.
    constexpr int kCounts = 5;
    for (int d = 1; d <= depth; ++d) {
        const long allocationsBefore = g_allocations.load();
        std::uint64_t leaves = 0;
        std::chrono::duration<double> seconds{0};
        for (int count = 0; count < kCounts; ++count) {
            const auto start = std::chrono::steady_clock::now();
            leaves = tesu::CountLeaves(position, state, d);
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            if (count == 0 || took < seconds)
                seconds = took;
        }
        const long allocations = g_allocations.load() - allocationsBefore;
        std::printf("perft(%d) = %llu   %.1f M leaves/s   %ld allocations\n", d,
                    static_cast<unsigned long long>(leaves),
                    seconds.count() > 0 ? static_cast<double>(leaves) / seconds.count() / 1e6 : 0.0,
                    allocations);
    }
    return 0;
}
