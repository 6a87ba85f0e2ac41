// Plays seeded random games and prints how many moves and drops they made, so that an
// instruction count of the run can be divided by the moves.
// Usage: rules_playout [GAMES] [SEED]
#include "rules_random_game.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    const long games = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1000;
    const unsigned long seed = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 1;
    std::mt19937 random{static_cast<std::mt19937::result_type>(seed)};
    long moves = 0;
    for (long game = 0; game < games; ++game) {
        moves += tesu::bench::PlayRandomGame(random);
    }
    std::printf("games: %ld\nmoves: %ld\n", games, moves);
    return 0;
}
