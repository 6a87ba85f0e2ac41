#pragma once

#include "rules/position.h"
#include "rules/turn.h"

#include <string>
#include <string_view>

namespace tesu::test {

// A board as drawn: 25 whitespace-separated tokens, rank 0 first, each rank from file 4 on the
// left to file 0 on the right; "." is an empty cell, "/" may separate ranks, any other token is
// a piece code.
Board BoardFromText(std::string_view text);
// The same form, one rank per line, so that a failed comparison shows the board as drawn.
std::string BoardText(const Board& board);

// A hand as "slot:code" pairs, e.g. "4:41 5:41"; every slot not listed is empty.
Hand HandFromText(std::string_view text);
// The occupied slots in slot order, in the form HandFromText reads.
std::string HandText(const Hand& hand);

// The marked cells as "(file,rank)" in board index order; a mark other than 1 shows its value.
std::string MarksText(const Marks& marks);

// The five turn state fields, e.g. "player 2, turn 4, arrived 0/0, over 0".
std::string StateText(const TurnState& state);

// Every field of an outcome, e.g. "captured 42, hand 1 slot 5, placed 21, NoResult".
std::string OutcomeText(const MoveOutcome& outcome);

} // namespace tesu::test
