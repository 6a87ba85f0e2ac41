#include "engine/evaluation.h"

namespace tesu::engine {

namespace {

int Material(const Position& position, const Weights& weights) {
    int score = 0;
    for (const PieceCode code : position.m_board) {
        if (code != 0) {
            score +=
                OwnerOf(code) == 1 ? weights.board[KindOf(code)] : -weights.board[KindOf(code)];
        }
    }
    for (const PieceCode code : position.m_hand1) {
        score += weights.hand[KindOf(code)];
    }
    for (const PieceCode code : position.m_hand2) {
        score -= weights.hand[KindOf(code)];
    }
    return score;
}

} // namespace

int Evaluate(const Position& position, const TurnState& state, const Weights& weights) {
    const int forPlayer1 = Material(position, weights);
    return state.m_player == 1 ? forPlayer1 : -forPlayer1;
}

int OrderValue(PieceCode code) {
    constexpr int kValues[] = {0, 10000, 500, 330, 320, 100, 320, 280};
    return kValues[KindOf(code)];
}

} // namespace tesu::engine
