#pragma once

// A game as one line of text, a FEN:
// "<rank 5>/<rank 4>/<rank 3>/<rank 2>/<rank 1> <side 1|2> <hands or -> <arrival - | 1 | 2>
// <turn>". Each rank runs from file a to file e, digits stand for runs of empty cells, and
// the letters are those of the notation, upper case for player 1's pieces and lower case for
// player 2's. The hands are written player 1's first, each in the order S X D H T, and read in
// any order; the arrival names the side whose Ring has reached its far rank; the turn is the
// counter as the game shows it, 1 to 300.

#include "rules/turn.h"

#include <string>
#include <string_view>

namespace tesu::engine {

inline constexpr std::string_view kStartFen = "dsrxh/1t1t1/5/1T1T1/HXRSD 1 - - 1";

// The board, the hands and the turn state of a game.
struct Game {
    Position position;
    TurnState state;
};

// The game of the initial position.
Game StartGame();

// Reads a FEN into `game`. A piece in a hand takes the slot a capture would give it. A game at
// turn 300, or one whose side has lost its Ring, is over. False, with `game` untouched and the
// reason in `error`, when the text is no FEN or its position is none the rules can hold: more
// pieces of a kind than the game has, a Ring or a Circled Triangle in a hand, two Rings of one
// side or none at all, an arrival whose Ring is not on its far rank.
bool ReadFen(std::string_view text, Game& game, std::string& error);

// The FEN of a game; hands read back into the slots a capture fills first.
std::string WriteFen(const Game& game);

} // namespace tesu::engine
