#pragma once

#include "rules/piece.h"

#include <array>
#include <cstdint>

namespace tesu {

constexpr int kFiles = 5;
constexpr int kRanks = 5;
constexpr int kCells = kFiles * kRanks;
constexpr int kHandCols = 3;
constexpr int kHandRows = 4;
constexpr int kHandSlots = kHandCols * kHandRows;

// file 0 is the rightmost column as drawn, rank 0 the top row.
using Board = std::array<PieceCode, kCells>;
// col 0 is the column at the right edge of the panel as drawn, row 0 the top row.
using Hand = std::array<PieceCode, kHandSlots>;
// One byte per cell with the board's indexing; 1 marks a destination.
using Marks = std::array<std::uint8_t, kCells>;

constexpr int CellIndex(int file, int rank) {
    return kRanks * file + rank;
}
constexpr int FileOf(int cell) {
    return cell / kRanks;
}
constexpr int RankOf(int cell) {
    return cell % kRanks;
}
constexpr bool IsOnBoard(int file, int rank) {
    return file >= 0 && file < kFiles && rank >= 0 && rank < kRanks;
}
constexpr int SlotIndex(int col, int row) {
    return kHandRows * col + row;
}
constexpr int ColOfSlot(int slot) {
    return slot / kHandRows;
}
constexpr int RowOfSlot(int slot) {
    return slot % kHandRows;
}

// The board and both hands: everything of a game that the document keeps.
struct Position {
    Board m_board{};
    Hand m_hand1{}; // pieces captured by player 1, now player 1's (odd codes)
    Hand m_hand2{}; // pieces captured by player 2, now player 2's (even codes)
};

constexpr const Hand& HandOf(const Position& position, int player) {
    return player == 1 ? position.m_hand1 : position.m_hand2;
}
constexpr Hand& HandOf(Position& position, int player) {
    return player == 1 ? position.m_hand1 : position.m_hand2;
}

// Writes the initial position and empties both hands.
void ResetPosition(Position& position);

} // namespace tesu
