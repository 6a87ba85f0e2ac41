/*
 * Keeps search results in one fixed array of two-entry pairs, the key's low bits choosing the
 * pair. Store and Probe touch that pair alone, so a new result may push out another position's.
 * The generation marks entries left by earlier searches, which give way first.
 */
#include "engine/table.h"

#include <bit>

namespace tesu::engine {

namespace {

constexpr std::size_t kPair = 2;

std::size_t PairsFor(std::size_t bytes) {
    const std::size_t pairs = bytes / (kPair * sizeof(TableEntry));
    // A power of two makes m_mask a plain bit mask: 100 pairs become 64, mask 63.
    return pairs < 1 ? 1 : std::bit_floor(pairs);
}

} // namespace

Table::Table(std::size_t bytes)
    : m_entries(new TableEntry[PairsFor(bytes) * kPair]), m_mask(PairsFor(bytes) - 1) {}

Table::~Table() {
    delete[] m_entries;
}

void Table::Clear() {
    for (std::size_t i = 0; i < (m_mask + 1) * kPair; ++i) {
        m_entries[i] = TableEntry{};
    }
    m_generation = 0;
}

// The pointer leads into the table itself, so a later Store may overwrite what it shows.
const TableEntry* Table::Probe(std::uint64_t key) const {
    const TableEntry* pair = m_entries + (key & m_mask) * kPair;
    for (std::size_t i = 0; i < kPair; ++i) {
        if (pair[i].bound != Bound::None && pair[i].key == key) {
            return &pair[i];
        }
    }
    return nullptr;
}

void Table::Store(std::uint64_t key, int score, Bound bound, int depth, const Play* move) {
    TableEntry* pair = m_entries + (key & m_mask) * kPair;
    TableEntry& deep = pair[0];
    // With depth 9 held from this generation, another key's depth 5 goes to the second slot,
    // whatever that holds.
    TableEntry& entry = (deep.key == key || deep.bound == Bound::None ||
                         deep.generation != m_generation || depth >= deep.depth)
                            ? deep
                            : pair[1];
    // A search of the same position that found no move keeps the move found before.
    const bool keepMove = move == nullptr && entry.key == key;
    entry.key = key;
    entry.score = static_cast<std::int16_t>(score);
    entry.depth = static_cast<std::int8_t>(depth);
    entry.bound = bound;
    entry.generation = m_generation;
    if (move != nullptr) {
        entry.move = *move;
    } else if (!keepMove) {
        entry.move = Play{kBoardMove, 0, kNoCell};
    }
}

} // namespace tesu::engine
