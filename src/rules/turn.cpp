#include "rules/turn.h"

#include "rules/legal.h"

#include <cassert>
#include <span>

namespace tesu {

namespace {

// Player 1's slots of each kind in fill order. Player 2 keeps the same arrangement turned by a
// half turn: slot s of player 1 is slot 11 - s of player 2.
constexpr int kSquareSlots[] = {0, 1};
constexpr int kStarSlots[] = {2, 3};
constexpr int kDiskSlots[] = {4, 5};
constexpr int kHorseSlots[] = {6, 7};
constexpr int kTriangleSlots[] = {8, 9, 10, 11};

// Indexed by kind; a Ring never enters a hand and a CircledTriangle enters as a Triangle.
constexpr std::span<const int> kFillOrders[] = {
    {}, {}, kSquareSlots, kStarSlots, kDiskSlots, kTriangleSlots, {}, kHorseSlots,
};

constexpr int kPlayer1FarRank = 0;
constexpr int kPlayer2FarRank = kRanks - 1;

// Checks the caller's guarantee of a board move; only assertions call it.
[[maybe_unused]] bool IsLegalDestination(const Board& board, int player, int fromFile, int fromRank,
                                         int toFile, int toRank) {
    Marks marks{};
    ComputeLegalDestinations(board, player, fromFile, fromRank, marks);
    return marks[CellIndex(toFile, toRank)] == 1;
}

// Decided on the position before the move: a captured Ring first, then an arrived Ring.
GameResult DecideBoardMove(TurnState& state, PieceCode mover, PieceCode captured, int toRank) {
    if (captured == MakeCode(Ring, 1)) {
        return GameResult::Player2Wins;
    }
    if (captured == MakeCode(Ring, 2)) {
        return GameResult::Player1Wins;
    }
    if (state.m_kingArrived1 == 1) {
        return GameResult::Player1Wins;
    }
    if (state.m_kingArrived2 == 1) {
        return GameResult::Player2Wins;
    }
    if (mover == MakeCode(Ring, 1) && toRank == kPlayer1FarRank) {
        state.m_kingArrived1 = 1;
    }
    if (mover == MakeCode(Ring, 2) && toRank == kPlayer2FarRank) {
        state.m_kingArrived2 = 1;
    }
    return GameResult::NoResult;
}

PieceCode Promoted(PieceCode mover, int toRank) {
    if (mover == MakeCode(Triangle, 1) && toRank == kPlayer1FarRank) {
        return MakeCode(CircledTriangle, 1);
    }
    if (mover == MakeCode(Triangle, 2) && toRank == kPlayer2FarRank) {
        return MakeCode(CircledTriangle, 2);
    }
    return mover;
}

// Counts a move or drop that did not win; the counter reaching 300 draws the game.
GameResult CountTurn(TurnState& state) {
    ++state.m_turn;
    if (state.m_turn >= kDrawTurn) {
        state.m_gameOver = 1;
        return GameResult::DrawnGame;
    }
    return GameResult::NoResult;
}

} // namespace

void PassTurn(TurnState& state) {
    state.m_player = state.m_player == 1 ? 2 : 1;
}

HandPlacement PlaceCaptured(Position& position, PieceCode captured) {
    assert(IsPieceCode(captured));
    const int kind = KindOf(captured);
    if (kind == Ring) {
        return {};
    }
    const int captor = OwnerOf(captured) == 1 ? 2 : 1;
    // A CircledTriangle returns to the hand as a plain Triangle.
    const int handKind = kind == CircledTriangle ? Triangle : kind;
    const PieceCode code = MakeCode(handKind, captor);
    Hand& hand = HandOf(position, captor);
    const std::span<const int> order = kFillOrders[handKind];
    auto slotAt = [&](std::size_t i) { return captor == 1 ? order[i] : kHandSlots - 1 - order[i]; };
    // The kind's last slot is free whenever it is reached: no kind has more pieces than slots.
    std::size_t i = 0;
    while (i + 1 < order.size() && hand[slotAt(i)] != 0) {
        ++i;
    }
    const int slot = slotAt(i);
    assert(hand[slot] == 0);
    hand[slot] = code;
    return {captor, slot, code};
}

MoveOutcome ExecuteMove(Position& position, TurnState& state, int fromFile, int fromRank,
                        int toFile, int toRank) {
    assert(state.m_gameOver == 0);
    assert(IsOnBoard(fromFile, fromRank) && IsOnBoard(toFile, toRank));
    assert(IsOwnPiece(position.m_board[CellIndex(fromFile, fromRank)], state.m_player));
    assert(fromFile != toFile || fromRank != toRank);
    assert(
        IsLegalDestination(position.m_board, state.m_player, fromFile, fromRank, toFile, toRank));
    PieceCode& origin = position.m_board[CellIndex(fromFile, fromRank)];
    PieceCode& destination = position.m_board[CellIndex(toFile, toRank)];
    const PieceCode mover = origin;
    const PieceCode captured = destination;

    MoveOutcome outcome;
    outcome.capturedCode = captured;
    outcome.gameResult = DecideBoardMove(state, mover, captured, toRank);
    PassTurn(state);
    if (captured != 0) {
        const HandPlacement placement = PlaceCaptured(position, captured);
        outcome.handPlayer = placement.hand;
        outcome.handSlot = placement.slot;
    }
    destination = Promoted(mover, toRank);
    origin = 0;
    outcome.placedCode = destination;

    if (outcome.gameResult == GameResult::NoResult) {
        outcome.gameResult = CountTurn(state);
    } else {
        state.m_gameOver = 1;
    }
    return outcome;
}

MoveOutcome ExecuteDrop(Position& position, TurnState& state, int player, int slot, int file,
                        int rank) {
    assert(state.m_gameOver == 0);
    assert(player == state.m_player);
    assert(slot >= 0 && slot < kHandSlots);
    assert(IsOnBoard(file, rank));
    Hand& hand = HandOf(position, player);
    PieceCode& destination = position.m_board[CellIndex(file, rank)];
    assert(IsOwnPiece(hand[slot], player));
    assert(destination == 0);

    // A drop never promotes, not even on the far rank.
    destination = hand[slot];
    hand[slot] = 0;
    PassTurn(state);

    MoveOutcome outcome;
    outcome.placedCode = destination;
    outcome.gameResult = CountTurn(state);
    return outcome;
}

void ResetTurnState(TurnState& state) {
    state = TurnState{};
}

} // namespace tesu
