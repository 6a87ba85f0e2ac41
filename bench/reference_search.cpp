/*
 * Picks a play by searching to depth 1, 2, 3 and so on, each pass a negamax alpha-beta that scores
 * its leaves by material. Search sets the limits and clears the counters, AlphaBeta recurses on
 * copies of the position, and OutOfTime raises a flag that unwinds the recursion. Each depth
 * starts from the best play of the one before, and a depth cut short is dropped, except the first.
 */
#include "reference_search.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tesu::bench {

namespace {

constexpr int kMate = 30000;
constexpr int kDecided = kMate - 1000;
constexpr int kMaxPlays = 256;
constexpr std::array<int, Horse + 1> kValues{0, 0, 500, 330, 320, 100, 320, 280};

// Swapping the player only flips the sign, which the negation in AlphaBeta relies on.
int Material(const Position& position, int player) {
    int score = 0;
    for (const PieceCode code : position.m_board) {
        score += OwnerOf(code) == player ? kValues[KindOf(code)] : -kValues[KindOf(code)];
    }
    for (const PieceCode code : HandOf(position, player)) {
        score += kValues[KindOf(code)];
    }
    for (const PieceCode code : HandOf(position, player == 1 ? 2 : 1)) {
        score -= kValues[KindOf(code)];
    }
    return score;
}

// The plays of the side to move, captures first, a drop of each kind once.
int Plays(const Position& position, const TurnState& state, std::array<Play, kMaxPlays>& plays) {
    const Hand& hand = HandOf(position, state.m_player);
    int count = 0;
    int captures = 0;
    ForEachPlay(position, state, [&](const Play& play) {
        if (play.slot != kBoardMove) {
            for (int s = 0; s < play.slot; ++s) {
                if (hand[s] == hand[play.slot]) {
                    return;
                }
            }
        }
        plays[count] = play;
        if (play.slot == kBoardMove && position.m_board[play.to] != 0) {
            // The capture trades places with the first quiet play: quiet A and B, then capture C,
            // become C, B, A.
            std::swap(plays[count], plays[captures++]);
        }
        ++count;
    });
    return count;
}

} // namespace

// Once raised, the flag stays up until the next Search. The clock is read only at multiples of
// 1024 nodes, the node limit compared at each call.
bool ReferenceSearch::OutOfTime() {
    if (!m_aborted &&
        ((m_nodeLimit != 0 && m_nodes >= m_nodeLimit) ||
         (m_timed && (m_nodes & 1023) == 0 && std::chrono::steady_clock::now() >= m_deadline))) {
        m_aborted = true;
    }
    return m_aborted;
}

int ReferenceSearch::AlphaBeta(const Position& position, const TurnState& state, int depth,
                               int alpha, int beta, int ply, Play* best) {
    ++m_nodes;
    if (depth == 0) {
        return Material(position, state.m_player);
    }
    std::array<Play, kMaxPlays> plays;
    const int count = Plays(position, state, plays);
    if (count == 0) {
        return 0;
    }
    // Moves *best to the front and shifts the plays before it by one: A B C D with best C becomes
    // C A B D. *best must be among the plays; Search ensures it by starting from plays[0].
    if (best != nullptr) {
        // The root tries the last depth's best first.
        std::rotate(plays.begin(), std::find(plays.begin(), plays.begin() + count, *best),
                    std::find(plays.begin(), plays.begin() + count, *best) + 1);
    }
    int bestScore = -kMate - 1;
    for (int i = 0; i < count; ++i) {
        Position next = position;
        TurnState nextState = state;
        const MoveOutcome outcome = MakePlay(next, nextState, plays[i]);
        int score = 0;
        if (outcome.gameResult == GameResult::DrawnGame) {
            score = 0;
        } else if (outcome.gameResult != GameResult::NoResult) {
            const int winner = outcome.gameResult == GameResult::Player1Wins ? 1 : 2;
            // Nearer wins score higher and nearer losses lower: a win by the root's own play is
            // 29999, one two plies later 29997.
            score = winner == state.m_player ? kMate - ply - 1 : -(kMate - ply - 1);
        } else {
            score = -AlphaBeta(next, nextState, depth - 1, -beta, -alpha, ply + 1, nullptr);
        }
        // Must come before the score is used: an aborted child returns a meaningless 0.
        if (OutOfTime()) {
            return 0;
        }
        if (score > bestScore) {
            bestScore = score;
            if (best != nullptr) {
                *best = plays[i];
            }
        }
        alpha = std::max(alpha, score);
        if (alpha >= beta) {
            break;
        }
    }
    return bestScore;
}

bool ReferenceSearch::Search(const Position& position, const TurnState& state, int moveTimeMs,
                             std::uint64_t nodes, Play& best) {
    std::array<Play, kMaxPlays> plays;
    if (Plays(position, state, plays) == 0) {
        return false;
    }
    best = plays[0];
    m_timed = moveTimeMs > 0;
    m_deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(moveTimeMs);
    m_nodes = 0;
    m_nodeLimit = nodes;
    m_aborted = false;
    m_depth = 0;
    for (int depth = 1; depth < 64; ++depth) {
        Play found = best;
        const int score = AlphaBeta(position, state, depth, -kMate - 1, kMate + 1, 0, &found);
        // An aborted depth 1 still counts, so its best play so far, or plays[0], stands. The flag
        // stays up, so depth 2 then ends after its first root play and the loop breaks here.
        if (m_aborted && depth > 1) {
            break;
        }
        best = found;
        m_depth = depth;
        if (score > kDecided || score < -kDecided) {
            break;
        }
    }
    return true;
}

} // namespace tesu::bench
