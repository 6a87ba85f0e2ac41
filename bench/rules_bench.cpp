/*
 * Measures the speed of the rules with Google Benchmark in two ways: finding the destinations of
 * the pieces on a fixed board, and playing whole random games. The two destination benchmarks
 * differ only in the position they hand to one shared loop, which never changes it.
 */
#include "rules/legal.h"
#include "rules/turn.h"
#include "rules_random_game.h"

#include <benchmark/benchmark.h>

namespace tesu {
namespace {

// A position of the middle game: pieces have been traded, promoted and dropped.
Position MidGamePosition() {
    Position position;
    constexpr struct {
        int file;
        int rank;
        PieceCode code;
    } pieces[] = {
        {0, 0, 72}, {2, 0, 12}, {4, 0, 42}, {1, 1, 32}, {3, 1, 52}, {2, 2, 21}, {4, 2, 71},
        {0, 2, 51}, {1, 3, 61}, {3, 3, 22}, {2, 4, 11}, {3, 4, 31}, {0, 4, 41},
    };
    for (const auto& piece : pieces) {
        position.m_board[CellIndex(piece.file, piece.rank)] = piece.code;
    }
    // The destination loop reads only the board, so this hand piece does not affect its figures.
    position.m_hand2[3] = 52;
    return position;
}

// The destinations of every piece on the board, each for its own side.
void DestinationsOfEveryPiece(benchmark::State& state, const Position& position) {
    int pieces = 0;
    for (auto _ : state) {
        for (int cell = 0; cell < kCells; ++cell) {
            const PieceCode code = position.m_board[cell];
            if (code == 0) {
                continue;
            }
            // Cleared for each piece, so that no marks carry over from the one before.
            Marks marks{};
            ComputeLegalDestinations(position.m_board, OwnerOf(code), FileOf(cell), RankOf(cell),
                                     marks);
            benchmark::DoNotOptimize(marks);
            ++pieces;
        }
    }
    // Divided by the elapsed time: 13 pieces a pass and 1000 passes in 1 ms give 13 million per
    // second.
    state.counters["pieces"] = benchmark::Counter(pieces, benchmark::Counter::kIsRate);
}

void BM_DestinationsInitial(benchmark::State& state) {
    Position position;
    ResetPosition(position);
    DestinationsOfEveryPiece(state, position);
}
BENCHMARK(BM_DestinationsInitial);

void BM_DestinationsMidGame(benchmark::State& state) {
    DestinationsOfEveryPiece(state, MidGamePosition());
}
BENCHMARK(BM_DestinationsMidGame);

void BM_RandomPlayout(benchmark::State& state) {
    // Seeded once outside the loop, so successive iterations play on through one repeatable
    // sequence of games.
    std::mt19937 random{1};
    long moves = 0;
    long games = 0;
    for (auto _ : state) {
        moves += bench::PlayRandomGame(random);
        ++games;
    }
    state.counters["moves"] = benchmark::Counter(moves, benchmark::Counter::kIsRate);
    state.counters["moves_per_game"] =
        benchmark::Counter(static_cast<double>(moves) / static_cast<double>(games));
}
BENCHMARK(BM_RandomPlayout);

} // namespace
} // namespace tesu

BENCHMARK_MAIN();
