#pragma once

#include "rules/cell_mask.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace tesu {

namespace occupancy_detail {

// The bytes of an array as words, byte 8w + i in bits 8i to 8i + 7 of word w on any machine,
// the last word padded with zeros.
template <std::size_t N>
std::array<std::uint64_t, (N + 7) / 8> Words(const std::array<PieceCode, N>& bytes) {
    std::array<std::uint64_t, (N + 7) / 8> words{};
    std::memcpy(words.data(), bytes.data(), N);
    if constexpr (std::endian::native == std::endian::big) {
        for (std::uint64_t& word : words) {
            word = __builtin_bswap64(word);
        }
    }
    return words;
}

// Gathers bit 0 of each of the eight bytes into bits 0 to 7.
constexpr CellMask GatherLowBits(std::uint64_t word) {
    return static_cast<CellMask>(((word & 0x0101010101010101u) * 0x0102040810204080u) >> 56);
}

// Bit i is set where byte i of the word is not 0; the low seven bits are added apart from the
// top bit so that no byte carries into the next.
constexpr CellMask NonZeroBytes(std::uint64_t word) {
    constexpr std::uint64_t kLow7 = 0x7f7f7f7f7f7f7f7fu;
    return GatherLowBits(((((word & kLow7) + kLow7) | word) & ~kLow7) >> 7);
}

} // namespace occupancy_detail

// The cells that hold a piece, and among them those that hold one of player 1's (odd codes).
struct Occupancy {
    CellMask pieces = 0;
    CellMask player1 = 0;

    constexpr CellMask PiecesOf(int player) const {
        return player == 1 ? player1 : pieces & ~player1;
    }

    friend constexpr bool operator==(const Occupancy&, const Occupancy&) = default;
};

inline Occupancy OccupancyOf(const Board& board) {
    using namespace occupancy_detail;
    Occupancy occupancy;
    int first = 0;
    for (const std::uint64_t word : Words(board)) {
        occupancy.pieces |= NonZeroBytes(word) << first;
        occupancy.player1 |= GatherLowBits(word) << first;
        first += 8;
    }
    return occupancy;
}

// The number of slots of a hand that hold a piece.
inline int OccupiedSlots(const Hand& hand) {
    using namespace occupancy_detail;
    const auto words = Words(hand);
    static_assert(words.size() == 2);
    return CountCells(NonZeroBytes(words[0]) | NonZeroBytes(words[1]) << 8);
}

} // namespace tesu
