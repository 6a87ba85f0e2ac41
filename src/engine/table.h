#pragma once

// The transposition table: a fixed number of 16-byte entries in pairs, allocated once. The
// first entry of a pair keeps the deeper search, the second the latest.

#include "rules/plays.h"

#include <cstddef>
#include <cstdint>

namespace tesu::engine {

constexpr std::int8_t kNoCell = -1;

enum class Bound : std::uint8_t { None, Upper, Lower, Exact };

struct TableEntry {
    std::uint64_t key = 0;
    std::int16_t score = 0;
    Play move{kBoardMove, 0, kNoCell}; // to is kNoCell when no move is known
    std::int8_t depth = 0;
    Bound bound = Bound::None;
    std::uint8_t generation = 0;
};
static_assert(sizeof(TableEntry) == 16);

class Table {
public:
    explicit Table(std::size_t bytes);
    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    void Clear();
    // A new search: entries of earlier ones give way first.
    void NextGeneration() { ++m_generation; }
    // The entry of the key, or nullptr.
    const TableEntry* Probe(std::uint64_t key) const;
    void Store(std::uint64_t key, int score, Bound bound, int depth, const Play* move);

private:
    TableEntry* m_entries;
    std::size_t m_mask; // pairs - 1, pairs a power of two
    std::uint8_t m_generation = 0;
};

} // namespace tesu::engine
