#include "engine/evaluation.h"

#include "rules/plays.h"

namespace tesu::engine {

namespace {

constexpr int FarRank(int player) {
    return player == 1 ? 0 : kRanks - 1;
}

// Ranks left behind: 0 on the home rank, 4 on the far rank.
constexpr int Advance(int player, int cell) {
    return player == 1 ? kRanks - 1 - RankOf(cell) : RankOf(cell);
}

constexpr CellMask RankMask(int rank) {
    CellMask mask = 0;
    for (int file = 0; file < kFiles; ++file) {
        mask |= CellBit(CellIndex(file, rank));
    }
    return mask;
}

struct Side {
    CellMask attacks = 0; // every cell a piece of the side reaches, own pieces' cells too
    int reach = 0;        // the sum over its pieces of the cells each reaches
    int ring = -1;        // the Ring's cell
    int material = 0;
    int triangles = 0;  // ranks advanced by its Triangles
    bool holds = false; // something in hand
};

Side Survey(const Position& position, const Occupancy& occupancy, int player,
            const Weights& weights) {
    Side side;
    ForEachCell(occupancy.PiecesOf(player), [&](int cell) {
        const PieceCode code = position.m_board[cell];
        const CellMask targets = Destinations(code, cell, occupancy.pieces, 0);
        side.attacks |= targets;
        side.reach += CountCells(targets);
        side.material += weights.board[KindOf(code)];
        if (KindOf(code) == Ring) {
            side.ring = cell;
        } else if (KindOf(code) == Triangle) {
            side.triangles += Advance(player, cell) - 1;
        }
    });
    for (const PieceCode code : HandOf(position, player)) {
        side.material += weights.hand[KindOf(code)];
        side.holds = side.holds || code != 0;
    }
    return side;
}

// What one side's Ring is worth beyond its material: its safety and its race.
int RingTerms(int player, const Side& own, const Side& other, const Occupancy& occupancy,
              bool toMove, const Weights& weights) {
    if (own.ring < 0) {
        return 0;
    }
    const CellMask around = Destinations(MakeCode(Ring, player), own.ring, 0, 0);
    const CellMask zone = around | CellBit(own.ring);
    const CellMask ownPieces = occupancy.PiecesOf(player);
    int score = -weights.ringZoneAttacked * CountCells(zone & other.attacks) +
                weights.ringShelter * CountCells(around & ownPieces);
    if (other.holds) {
        score -= weights.ringDropExposure * CountCells(around & ~occupancy.pieces);
    }
    const int advance = Advance(player, own.ring);
    score += weights.ringAdvance * advance * advance;
    // The far rank cells the Ring can step onto with no piece to take it there: arriving
    // wins unless the next board move captures the Ring.
    const CellMask landing = around & RankMask(FarRank(player)) & ~ownPieces & ~other.attacks;
    if (landing != 0) {
        score += toMove ? 3 * weights.arrivalThreat : weights.arrivalThreat;
    }
    return score;
}

} // namespace

int Evaluate(const Position& position, const TurnState& state, const Weights& weights) {
    const Occupancy occupancy = OccupancyOf(position.m_board);
    const Side one = Survey(position, occupancy, 1, weights);
    const Side two = Survey(position, occupancy, 2, weights);
    const int toMove = state.m_player;
    int forPlayer1 = one.material - two.material;
    forPlayer1 += weights.mobility * (one.reach - two.reach);
    forPlayer1 += weights.triangleAdvance * (one.triangles - two.triangles);
    forPlayer1 += RingTerms(1, one, two, occupancy, toMove == 1, weights) -
                  RingTerms(2, two, one, occupancy, toMove == 2, weights);
    int score = (toMove == 1 ? forPlayer1 : -forPlayer1) + weights.tempo;
    // Nothing is won at the draw: a lead is worth less as the last turn comes near.
    const int turnsLeft = kDrawTurn - state.m_turn;
    if (turnsLeft < weights.drawHorizon) {
        score = score * turnsLeft / weights.drawHorizon;
    }
    return score;
}

int OrderValue(PieceCode code) {
    constexpr int kValues[] = {0, 10000, 500, 330, 320, 100, 320, 280};
    return kValues[KindOf(code)];
}

} // namespace tesu::engine
