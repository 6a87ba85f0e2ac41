#pragma once

#include <cstdint>

namespace tesu {

// One board cell or hand slot: 0 for empty, otherwise 10 * kind + owner.
using PieceCode = std::int8_t;

enum Kind : int {
    Ring = 1,
    Square = 2,
    Star = 3,
    Disk = 4,
    Triangle = 5,
    CircledTriangle = 6,
    Horse = 7,
};

constexpr PieceCode MakeCode(int kind, int owner) {
    return static_cast<PieceCode>(10 * kind + owner);
}
constexpr int KindOf(PieceCode code) {
    return code / 10;
}
// True for the fourteen codes of a piece: kind 1 to 7, owner 1 or 2.
constexpr bool IsPieceCode(PieceCode code) {
    return code / 10 >= Ring && code / 10 <= Horse && (code % 10 == 1 || code % 10 == 2);
}

// Ownership is decided by parity alone: odd is player 1, non-zero even is player 2.
constexpr int OwnerOf(PieceCode code) {
    return code == 0 ? 0 : (code % 2 != 0 ? 1 : 2);
}
constexpr bool IsOwnPiece(PieceCode code, int player) {
    return code != 0 && OwnerOf(code) == player;
}
constexpr bool IsOpponentPiece(PieceCode code, int player) {
    return code != 0 && OwnerOf(code) != player;
}

// Index of a code's image among the fourteen: 2 * (kind - 1) + (owner - 1).
constexpr int ImageIndexOf(PieceCode code) {
    return 2 * (KindOf(code) - 1) + (OwnerOf(code) - 1);
}

} // namespace tesu
