#pragma once

#include "rules/turn.h"

#include <span>

namespace tesu::test {

// One board move or drop, as the input controller would request it.
struct Play {
    bool drop;
    int fileOrPlayer; // origin file of a move, player of a drop
    int rankOrSlot;   // origin rank of a move, hand slot of a drop
    int toFile;
    int toRank;
};

constexpr Play Move(int fromFile, int fromRank, int toFile, int toRank) {
    return {false, fromFile, fromRank, toFile, toRank};
}
constexpr Play Drop(int player, int slot, int file, int rank) {
    return {true, player, slot, file, rank};
}

// Plays the steps in order and returns the outcome of the last. A step whose caller's
// guarantees do not hold (the controller would never request it) fails the test and ends
// the script there.
MoveOutcome PlayScript(Position& position, TurnState& state, std::span<const Play> plays);

} // namespace tesu::test
