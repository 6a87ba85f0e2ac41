/*
 * Gives a position a 64-bit key by XORing one fixed, random-looking number for each thing that is
 * true of it: a piece on a cell, a count of a kind in a hand, the side to move, an arrival, the
 * turns left. HashOf builds the key from nothing; HashAfter updates it by XORing out what a play
 * removes and in what it adds, since a second XOR with the same number cancels the first. A
 * feature added to one must be added to the other, or their keys part.
 */
#include "engine/hashing.h"

#include <array>

namespace tesu::engine {

namespace {

constexpr int kCodes = MakeCode(Horse, 2) + 1;
constexpr int kHandCount = 5; // 0 to 4 pieces of one kind

struct Keys {
    std::array<std::array<std::uint64_t, kCodes>, kCells> cells{};
    std::array<std::array<std::array<std::uint64_t, kHandCount>, Horse + 1>, 2> hands{};
    std::array<std::uint64_t, kCountedTurns> turnsLeft{};
    std::uint64_t player2 = 0;
    std::uint64_t arrived1 = 0;
    std::uint64_t arrived2 = 0;
};

// Mix maps different inputs to different values, so with a counter that never repeats, no two keys
// drawn are equal.
constexpr Keys MakeKeys() {
    Keys keys;
    std::uint64_t next = 0;
    for (auto& cell : keys.cells) {
        for (std::uint64_t& key : cell) {
            key = Mix(next++);
        }
    }
    for (auto& hand : keys.hands) {
        for (auto& kind : hand) {
            // No piece of a kind adds nothing, so an empty hand leaves the key as it is.
            for (int count = 1; count < kHandCount; ++count) {
                kind[count] = Mix(next++);
            }
        }
    }
    for (std::uint64_t& key : keys.turnsLeft) {
        key = Mix(next++);
    }
    keys.player2 = Mix(next++);
    keys.arrived1 = Mix(next++);
    keys.arrived2 = Mix(next++);
    return keys;
}

constexpr Keys kKeys = MakeKeys();

std::uint64_t HandHash(const Hand& hand, int player) {
    std::array<int, Horse + 1> counts{};
    for (const PieceCode code : hand) {
        ++counts[KindOf(code)];
    }
    std::uint64_t hash = 0;
    for (int kind = Square; kind <= Horse; ++kind) {
        hash ^= kKeys.hands[player - 1][kind][counts[kind]];
    }
    return hash;
}

int CountOfKind(const Hand& hand, int kind) {
    int count = 0;
    for (const PieceCode code : hand) {
        count += KindOf(code) == kind ? 1 : 0;
    }
    return count;
}

std::uint64_t TurnKey(const TurnState& state) {
    const int turnsLeft = kDrawTurn - state.m_turn;
    // At turn 44 there are 256 left and the key is 0, so equal positions up to there share a hash;
    // from turn 45, with 255 left, each turn has its own.
    return turnsLeft >= 0 && turnsLeft < kCountedTurns ? kKeys.turnsLeft[turnsLeft] : 0;
}

} // namespace

std::uint64_t HashAfter(std::uint64_t hash, const Position& before, const TurnState& stateBefore,
                        const TurnState& stateAfter, const Play& play, const MoveOutcome& outcome) {
    const int player = stateBefore.m_player;
    const auto& hand = kKeys.hands[player - 1];
    if (play.slot == kBoardMove) {
        hash ^= kKeys.cells[play.from][before.m_board[play.from]] ^
                kKeys.cells[play.to][outcome.placedCode];
        if (outcome.capturedCode != 0) {
            hash ^= kKeys.cells[play.to][outcome.capturedCode];
        }
        if (outcome.handPlayer != 0) {
            const int gained = KindOf(outcome.capturedCode) == CircledTriangle
                                   ? Triangle
                                   : KindOf(outcome.capturedCode);
            // Read from the hand before the play: with one Star held, taking another swaps the key
            // for 1 with the key for 2.
            const int count = CountOfKind(HandOf(before, player), gained);
            hash ^= hand[gained][count] ^ hand[gained][count + 1];
        }
    } else {
        const PieceCode code = HandOf(before, player)[static_cast<std::size_t>(play.slot)];
        // The piece to drop is still in this hand, so count is at least 1 and count - 1 is a valid
        // index.
        const int count = CountOfKind(HandOf(before, player), KindOf(code));
        hash ^=
            kKeys.cells[play.to][code] ^ hand[KindOf(code)][count] ^ hand[KindOf(code)][count - 1];
    }
    // Flipped without looking at stateAfter, so this agrees with HashOf only as long as each play
    // passes the move to the other side.
    hash ^= kKeys.player2;
    if (stateAfter.m_kingArrived1 != stateBefore.m_kingArrived1) {
        hash ^= kKeys.arrived1;
    }
    if (stateAfter.m_kingArrived2 != stateBefore.m_kingArrived2) {
        hash ^= kKeys.arrived2;
    }
    return hash ^ TurnKey(stateBefore) ^ TurnKey(stateAfter);
}

std::uint64_t HashOf(const Position& position, const TurnState& state) {
    std::uint64_t hash = 0;
    for (int cell = 0; cell < kCells; ++cell) {
        if (position.m_board[cell] != 0) {
            hash ^= kKeys.cells[cell][position.m_board[cell]];
        }
    }
    hash ^= HandHash(position.m_hand1, 1) ^ HandHash(position.m_hand2, 2);
    if (state.m_player == 2) {
        hash ^= kKeys.player2;
    }
    if (state.m_kingArrived1 != 0) {
        hash ^= kKeys.arrived1;
    }
    if (state.m_kingArrived2 != 0) {
        hash ^= kKeys.arrived2;
    }
    return hash ^ TurnKey(state);
}

} // namespace tesu::engine
