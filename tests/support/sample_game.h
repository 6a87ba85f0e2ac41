#pragma once

// A short whole game for the real-program tests, in the view's board and hand places.

#include <variant>
#include <vector>

namespace tesu::testing {

struct BoardMove {
    int fromFile, fromRank, toFile, toRank;
};
struct Drop {
    int col, row, toFile, toRank;
};
using Play = std::variant<BoardMove, Drop>;

// A capture into each hand, a drop, a promotion, and player 1's CircledTriangle taking the
// Ring: player 1 wins.
inline const std::vector<Play> kSampleGame{
    BoardMove{1, 3, 1, 2}, BoardMove{0, 0, 1, 2}, BoardMove{3, 3, 3, 2},
    Drop{0, 3, 2, 2},      BoardMove{3, 2, 3, 1}, BoardMove{1, 2, 0, 0},
    BoardMove{3, 1, 3, 0}, BoardMove{1, 1, 1, 2}, BoardMove{3, 0, 2, 0},
};

} // namespace tesu::testing
