#pragma once

// The computer player: a search over the rules' one move generator. An Engine allocates its
// transposition table when it is made and nothing while it searches; Stop may be called from
// any thread and ends a running Search within milliseconds.

#include "rules/plays.h"

#include <cstddef>
#include <cstdint>

namespace tesu::engine {

struct Weights;

constexpr int kMinLevel = 1;
constexpr int kMaxLevel = 8;
constexpr int kMaxPly = 128;

// What ends a search: whichever of the set limits is reached first; 0 leaves a limit unset.
struct SearchLimits {
    int depth = 0;
    std::uint64_t nodes = 0;
    int moveTimeMs = 0;
};

// A score from the side to move's point of view: centipawns, or a decided game won or lost in
// `plies` plies (a drawn game scores 0 centipawns).
struct Score {
    enum class Kind { Centipawns, Win, Loss };
    Kind kind = Kind::Centipawns;
    int value = 0; // centipawns, or plies to the decided result
};

// One completed iteration of the search.
struct SearchInfo {
    int depth = 0;
    Score score;
    std::uint64_t nodes = 0;
    std::uint64_t nodesPerSecond = 0;
    int pvLength = 0;
    Play pv[kMaxPly]{};
};

struct SearchResult {
    bool hasMove = false; // false when the game is over
    Play best{};
    SearchInfo info;
};

// Told of each completed iteration, on the searching thread.
class SearchObserver {
public:
    virtual void OnIteration(const SearchInfo& info) = 0;

protected:
    ~SearchObserver() = default;
};

class Engine {
public:
    explicit Engine(std::size_t tableBytes = std::size_t{16} << 20);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Level 1 (a beginner beats it) to kMaxLevel (the strongest play); out-of-range values are
    // the caller's to refuse.
    void SetLevel(int level);
    int Level() const;
    // The seed of the weaker levels' mistakes: the same seed, position and node limit give the
    // same move.
    void SetSeed(std::uint64_t seed);
    // The evaluation's weights, for measuring others than the built-in ones.
    void SetWeights(const Weights& weights);
    // Forgets what earlier searches learnt.
    void NewGame();
    // The limits a move at the current level takes when the caller sets none.
    SearchLimits LevelLimits() const;

    // Searches the position with the side to move in `state` until a limit is reached or Stop
    // is called, telling `observer` (if any) of each completed iteration.
    SearchResult Search(const Position& position, const TurnState& state,
                        const SearchLimits& limits, SearchObserver* observer = nullptr);
    // Ends the running Search, or the next one at its first iteration if none runs yet; each
    // Search forgets the request when it returns.
    void Stop();

private:
    struct State;
    State* m_state;
};

} // namespace tesu::engine
