#pragma once

// The parts every text a screen reader is given is made of: the players', kinds', pieces' and
// places' names, made from the string table once for each language, so that what is said after a
// move is a few of them put together and not looked up and formatted anew each time.

#include "rules/piece.h"
#include "view/places.h"

#include <array>
#include <string>

namespace tesu {

class SpokenWords {
public:
    static const SpokenWords& Get();

    const std::string& Player(int player) const { return m_players[player == 1 ? 0 : 1]; }
    const std::string& Kind(int kind) const;
    // "Player 1 Ring" ("Player 1 の Ring"), or "empty" ("空き") for no piece.
    const std::string& Piece(PieceCode code) const;
    // "c1" for a board cell (src/rules/notation.h), "Player 2 hand, slot 3" for a hand slot,
    // the slots counted from 1 in reading order: left to right, top to bottom.
    const std::string& Where(layout::PlaceIndex place) const;
    // "c1": the square alone of a board cell.
    const std::string& Square(int cell) const;

private:
    SpokenWords();

    std::array<std::string, 2> m_players;
    std::array<std::string, Horse + 1> m_kinds;      // [0] unused
    std::array<std::string, 2 * Horse + 1> m_pieces; // [0] empty, then by image index + 1
    std::array<std::string, layout::kPlaceCount> m_places;
    std::array<std::string, kCells> m_squares;
};

} // namespace tesu
