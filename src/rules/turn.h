#pragma once

#include "rules/position.h"

#include <cstdint>

namespace tesu {

// Whose move it is, the turn counter and the end-of-game flags.
// Flags stay 0/1 in 32-bit fields, not bool: all of the game's state is plain 32-bit integers.
struct TurnState {
    std::int32_t m_player = 1;       // side to move, 1 or 2
    std::int32_t m_turn = 1;         // number of the move or drop about to be made
    std::int32_t m_kingArrived1 = 0; // player 1's Ring entered rank 0 by a board move
    std::int32_t m_kingArrived2 = 0; // player 2's Ring entered rank 4 by a board move
    std::int32_t m_gameOver = 0;     // the game has ended; no move until New Game
};

constexpr std::int32_t kDrawTurn = 300;

enum class GameResult { NoResult, Player1Wins, Player2Wins, DrawnGame };

// What a move or drop changed, for the screen update that follows it.
struct MoveOutcome {
    PieceCode capturedCode = 0; // code on the destination before the move; 0 if none
    int handPlayer = 0;         // hand that received the captured piece; 0 if none
    int handSlot = 0;           // slot of that hand that received it
    PieceCode placedCode = 0;   // code now on the destination, after promotion
    GameResult gameResult = GameResult::NoResult;
};

// Where a captured piece went: hand 0 means it left the game (a Ring).
struct HandPlacement {
    int hand = 0;
    int slot = 0;
    PieceCode code = 0;
};

// Hands the move to the other player.
void PassTurn(TurnState& state);

// Puts a captured piece into the captor's hand, in the first free slot of its kind.
HandPlacement PlaceCaptured(Position& position, PieceCode captured);

// Carries out a board move. The caller guarantees the game is not over, the origin holds a
// piece of state.m_player and the destination is one of its legal destinations.
MoveOutcome ExecuteMove(Position& position, TurnState& state, int fromFile, int fromRank,
                        int toFile, int toRank);

// Carries out a drop. The caller guarantees the game is not over, player is the side to move,
// the slot of that player's hand is occupied and the destination is empty.
MoveOutcome ExecuteDrop(Position& position, TurnState& state, int player, int slot, int file,
                        int rank);

// The turn state of a fresh game.
void ResetTurnState(TurnState& state);

} // namespace tesu
