#pragma once

// One line of the text protocol read into the command it asks for, checked in full before
// anything is done: a position command already holds the game its FEN and moves lead to.

#include "engine/fen.h"
#include "engine/search.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tesu::engine {

// The longest line read, in bytes; the longest position command, a FEN and every move of a
// game, takes under 2 KiB.
inline constexpr std::size_t kMaxLineBytes = 16384;
inline constexpr int kMaxPerftDepth = kMaxPly;
// The largest seed the Seed option takes: what every host of the protocol can hold.
inline constexpr std::uint64_t kMaxSeed = 2147483647;

enum class CommandKind {
    None, // a blank line
    Uci,
    IsReady,
    NewGame,
    SetLevel,
    SetSeed,
    Position,
    Go,
    Stop,
    Quit,
    Perft,
    Show, // "d": the position as a FEN
};

struct Command {
    CommandKind kind = CommandKind::None;
    int level = 0;          // SetLevel
    std::uint64_t seed = 0; // SetSeed
    Game game;              // Position: the game after its moves
    SearchLimits limits;    // Go; none set asks for the level's own
    int depth = 0;          // Perft
};

// Reads one line (without its newline) into `command`. False, with `command` untouched and the
// reason in `error`, when the line is no command or asks for what cannot be: an unknown
// command, option or value, a malformed FEN, a move that is malformed or illegal where it
// stands.
bool ParseCommand(std::string_view line, Command& command, std::string& error);

} // namespace tesu::engine
