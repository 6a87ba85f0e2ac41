// The leaves of the game tree from the initial position at each depth up to the one given,
// checked against the count from the marks, with the allocations made while counting; then
// leaves per second of processor time at the last depth, of CountLeaves and of the count from
// the marks, each the median of ROUNDS rounds in which the two alternate.
// Usage: perft [DEPTH] [ROUNDS]   (DEPTH 1 to 9, 7 when left out; ROUNDS 1 to 99, 7)

#include "rules/perft.h"

#include "common/allocation_count.h"
#include "common/leaves_by_marks.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

constexpr int kMostRounds = 99;

using Count = std::uint64_t (*)(const tesu::Position&, const tesu::TurnState&, int);

// The processor time of one count: on a shared machine the time other processes hold the core
// is not the count's.
double Seconds(Count count, const tesu::Position& position, int depth) {
    const std::clock_t start = std::clock();
    const std::uint64_t leaves = count(position, tesu::TurnState{}, depth);
    const std::clock_t end = std::clock();
    // The count must be used, or the call could be dropped.
    if (leaves == 0) {
        std::abort();
    }
    return static_cast<double>(end - start) / CLOCKS_PER_SEC;
}

double Median(std::array<double, kMostRounds>& values, int n) {
    std::sort(values.begin(), values.begin() + n);
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv) {
    const long depth = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 7;
    const long rounds = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 7;
    if (argc > 3 || depth < 1 || depth > 9 || rounds < 1 || rounds > kMostRounds) {
        std::fprintf(stderr, "usage: perft [DEPTH] [ROUNDS]   (DEPTH 1 to 9, ROUNDS 1 to 99)\n");
        return 2;
    }
    tesu::Position position;
    tesu::ResetPosition(position);
    const tesu::TurnState state;
    for (int d = 1; d <= depth; ++d) {
        const long allocationsBefore = tesu::test::Allocations();
        const std::uint64_t leaves = tesu::CountLeaves(position, state, d);
        const long allocations = tesu::test::Allocations() - allocationsBefore;
        const std::uint64_t byMarks = tesu::test::CountLeavesByMarks(position, state, d);
        std::printf("perft(%d) = %llu   %ld allocations\n", d,
                    static_cast<unsigned long long>(leaves), allocations);
        if (leaves != byMarks) {
            std::fprintf(stderr, "perft(%d): the count from the marks is %llu\n", d,
                         static_cast<unsigned long long>(byMarks));
            return 1;
        }
    }
    const auto leaves = static_cast<double>(tesu::CountLeaves(position, state, depth));
    std::array<double, kMostRounds> tesuSeconds{};
    std::array<double, kMostRounds> marksSeconds{};
    for (int round = 0; round < rounds; ++round) {
        tesuSeconds[round] = Seconds(tesu::CountLeaves, position, depth);
        marksSeconds[round] = Seconds(tesu::test::CountLeavesByMarks, position, depth);
    }
    const double tesu = leaves / Median(tesuSeconds, rounds) / 1e6;
    const double marks = leaves / Median(marksSeconds, rounds) / 1e6;
    std::printf("perft(%ld), medians of %ld alternating rounds: %.1f M leaves/s, "
                "the count from the marks %.1f M leaves/s, %.2f x\n",
                depth, rounds, tesu, marks, tesu / marks);
    return 0;
}
