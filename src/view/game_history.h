#pragma once

// The plays of the game so far, each with the game as it stood before it, so that a takeback
// can return to any earlier turn exactly.

#include "rules/plays.h"
#include "rules/position.h"
#include "rules/turn.h"

#include <vector>

namespace tesu {

struct HistoryEntry {
    Position before;
    TurnState stateBefore;
    Play play;
};

class GameHistory {
public:
    // The first play of a game makes room for the longest game, so that no later one
    // allocates.
    void Record(const Position& before, const TurnState& stateBefore, const Play& play) {
        if (m_entries.capacity() == 0)
            m_entries.reserve(kDrawTurn);
        m_entries.push_back({before, stateBefore, play});
    }
    bool Empty() const { return m_entries.empty(); }
    int Size() const { return static_cast<int>(m_entries.size()); }
    const HistoryEntry& Last() const { return m_entries.back(); }
    const HistoryEntry& At(int index) const { return m_entries[static_cast<std::size_t>(index)]; }
    // Forgets the plays from index on.
    void TruncateTo(int index) { m_entries.resize(static_cast<std::size_t>(index)); }
    void Clear() { m_entries.clear(); }

private:
    std::vector<HistoryEntry> m_entries;
};

} // namespace tesu
