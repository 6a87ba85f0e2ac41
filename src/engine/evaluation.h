#pragma once

// The static value of a position, from the side to move's point of view, in centipawns.

#include "rules/turn.h"

#include <array>

namespace tesu::engine {

// What each feature is worth, for one side; arrays by kind leave the Ring's entry unused. The
// values were picked by self-play matches (bench/engine_tune).
struct Weights {
    std::array<int, Horse + 1> board{0, 0, 500, 248, 320, 100, 320, 315};
    // A piece in hand may go to any empty cell, which is worth more than a fixed one.
    std::array<int, Horse + 1> hand{0, 0, 390, 263, 340, 130, 0, 337};
    int mobility = 4;          // each cell a piece reaches
    int ringZoneAttacked = 20; // each cell at or beside the Ring that the opponent reaches
    int ringShelter = 10;      // each own piece beside the Ring
    int ringDropExposure = 7;  // each empty cell beside the Ring while the opponent holds pieces
    int ringAdvance = 15;      // each rank the Ring has left behind, squared
    int arrivalThreat = 250;   // the Ring can step onto its far rank where nothing reaches it
    int triangleAdvance = 12;  // each rank a Triangle has advanced
    int tempo = 16;            // to the side to move
    int drawHorizon = 40;      // turns before the draw at which a lead starts to fade
};

int Evaluate(const Position& position, const TurnState& state, const Weights& weights);

// A piece's worth for ordering captures, most valuable victim first; the Ring above all.
int OrderValue(PieceCode code);

} // namespace tesu::engine
