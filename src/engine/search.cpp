#include "engine/search.h"

#include "engine/attacks.h"
#include "engine/evaluation.h"
#include "engine/hashing.h"
#include "engine/levels.h"
#include "engine/table.h"

#include <algorithm>
#include <atomic>
#include <chrono>

namespace tesu::engine {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kInfinity = 32000;
constexpr int kMate = 31000;
// Scores beyond this are decided games, kMate less the plies to the end.
constexpr int kDecided = kMate - 2 * kMaxPly;
// Every play of one node fits: at most 13 own pieces of 8 destinations on the board, and five
// kinds in hand onto at most 24 empty cells.
constexpr int kMaxPlays = 256;
// The stop flag and the clock are read once in this many nodes.
constexpr std::uint64_t kPollMask = 1023;
// Plies below the leaves in which a Ring under attack is answered with every play.
constexpr int kEvasionPlies = 2;
constexpr Play kNoPlay{kBoardMove, 0, kNoCell};
constexpr int kTableOrder = 1 << 30;
constexpr int kHistoryOrigins = kCells + Horse + 1; // board cells, then drops by kind

struct Node {
    Position position;
    TurnState state;
    std::uint64_t hash = 0;
};

struct OrderedPlay {
    Play play;
    int order;
};

constexpr int OtherPlayer(int player) {
    return player == 1 ? 2 : 1;
}

bool Arrived(const TurnState& state, int player) {
    return (player == 1 ? state.m_kingArrived1 : state.m_kingArrived2) != 0;
}

// The score of a finished game for the side that made its last play, `ply` plies from the root.
int DecidedScore(GameResult result, int mover, int ply) {
    if (result == GameResult::DrawnGame) {
        return 0;
    }
    const int winner = result == GameResult::Player1Wins ? 1 : 2;
    return winner == mover ? kMate - ply : -(kMate - ply);
}

// Scores of decided games are kept in the table from the node's point of view.
int ToTable(int score, int ply) {
    return score > kDecided ? score + ply : score < -kDecided ? score - ply : score;
}
int FromTable(int score, int ply) {
    return score > kDecided ? score - ply : score < -kDecided ? score + ply : score;
}

Score ScoreOf(int score) {
    if (score > kDecided) {
        return {Score::Kind::Win, kMate - score};
    }
    if (score < -kDecided) {
        return {Score::Kind::Loss, kMate + score};
    }
    return {Score::Kind::Centipawns, score};
}

// Calls visit(play) for every play ForEachPlay gives, a drop only from the first slot that
// holds its kind: two like pieces in hand make the same drops.
template <typename Visit> void ForEachDistinctPlay(const Node& node, Visit&& visit) {
    const Hand& hand = HandOf(node.position, node.state.m_player);
    unsigned firstSlots = 0;
    unsigned seenKinds = 0;
    for (int slot = 0; slot < kHandSlots; ++slot) {
        const unsigned kind = 1u << KindOf(hand[static_cast<std::size_t>(slot)]);
        if (hand[static_cast<std::size_t>(slot)] != 0 && (seenKinds & kind) == 0) {
            seenKinds |= kind;
            firstSlots |= 1u << slot;
        }
    }
    ForEachPlay(node.position, node.state, [&](const Play& play) {
        if (play.slot == kBoardMove || (firstSlots >> play.slot & 1u) != 0) {
            visit(play);
        }
    });
}

// Calls visit(play) for the board moves alone, from a copy with the mover's hand emptied.
template <typename Visit> void ForEachBoardMove(const Node& node, Visit&& visit) {
    Position board = node.position;
    HandOf(board, node.state.m_player).fill(0);
    ForEachPlay(board, node.state, visit);
}

} // namespace

struct Engine::State {
    explicit State(std::size_t tableBytes) : table(tableBytes) {}

    Table table;
    Weights weights;
    int level = kMaxLevel;
    LevelPlan plan = PlanOf(kMaxLevel);
    std::uint64_t seed = 0;
    std::atomic<bool> stop{false};

    // One search's own.
    SearchLimits limits;
    Clock::time_point start;
    Clock::time_point deadline;
    bool hasDeadline = false;
    int iterationDepth = 0;
    bool aborted = false;
    std::uint64_t nodes = 0;
    Play killers[kMaxPly][2]{};
    int history[2][kHistoryOrigins][kCells]{};
    OrderedPlay plays[kMaxPly][kMaxPlays]{};
    Play pv[kMaxPly][kMaxPly]{};
    std::uint64_t path[kMaxPly]{}; // the key of each node on the way to the current one
    int pvLength[kMaxPly]{};

    void Reset() {
        table.Clear();
        std::fill(&killers[0][0], &killers[0][0] + kMaxPly * 2, kNoPlay);
        std::fill(&history[0][0][0], &history[0][0][0] + 2 * kHistoryOrigins * kCells, 0);
    }

    bool ShouldStop() {
        if (aborted) {
            return true;
        }
        // The node count ends no first iteration, so that a node limit always gives the same
        // play; the clock and Stop do, in a search gone deep by its extensions.
        if (limits.nodes != 0 && nodes >= limits.nodes && iterationDepth > 1) {
            aborted = true;
        } else if ((nodes & kPollMask) == 0) {
            aborted =
                stop.load(std::memory_order_relaxed) || (hasDeadline && Clock::now() >= deadline);
        }
        return aborted;
    }

    int Evaluation(const Node& node) const {
        const int score = Evaluate(node.position, node.state, weights);
        if (plan.noise == 0) {
            return score;
        }
        const auto spread = static_cast<std::uint64_t>(2 * plan.noise + 1);
        return score + static_cast<int>(Mix(node.hash ^ Mix(seed)) % spread) - plan.noise;
    }

    // Whether the level overlooks this capture here: the same in every search with the seed.
    bool Overlooks(const Node& node, const Play& play) const {
        if (plan.missPermille == 0 || !IsCapture(node, play)) {
            return false;
        }
        const std::uint64_t key = node.hash ^ Mix(seed + 1) ^
                                  static_cast<std::uint64_t>(play.from * kCells + play.to) << 48;
        return static_cast<int>(Mix(key) % 1000) < plan.missPermille;
    }

    int& HistoryOf(int player, const Play& play, const Position& position) {
        const int origin =
            play.slot == kBoardMove
                ? play.from
                : kCells + KindOf(HandOf(position, player)[static_cast<std::size_t>(play.slot)]);
        return history[player - 1][origin][play.to];
    }

    // Whether a play from the table is one ForEachDistinctPlay gives here: a key may be
    // shared by another position.
    static bool IsPlayable(const Node& node, const Play& play) {
        if (play.to < 0 || play.to >= kCells) {
            return false;
        }
        const int player = node.state.m_player;
        const Occupancy occupancy = OccupancyOf(node.position.m_board);
        if (play.slot == kBoardMove) {
            if (play.from < 0 || play.from >= kCells ||
                !IsOwnPiece(node.position.m_board[play.from], player)) {
                return false;
            }
            const CellMask own = occupancy.PiecesOf(player);
            return (Destinations(node.position.m_board[play.from], play.from, occupancy.pieces,
                                 own) &
                    CellBit(play.to)) != 0;
        }
        const Hand& hand = HandOf(node.position, player);
        if (play.slot < 0 || play.slot >= kHandSlots || hand[play.slot] == 0 ||
            node.position.m_board[play.to] != 0) {
            return false;
        }
        for (int slot = 0; slot < play.slot; ++slot) {
            if (hand[slot] == hand[play.slot]) {
                return false;
            }
        }
        return true;
    }

    bool IsCapture(const Node& node, const Play& play) const {
        return play.slot == kBoardMove && node.position.m_board[play.to] != 0;
    }

    // Captures by victim and then the least valuable attacker, then the table's move above all,
    // killers and history for the quiet plays.
    int OrderOf(const Node& node, const Play& play, const Play& tableMove, int ply) {
        if (play == tableMove) {
            return kTableOrder;
        }
        if (IsCapture(node, play)) {
            return (1 << 28) + 16 * OrderValue(node.position.m_board[play.to]) -
                   OrderValue(node.position.m_board[play.from]) / 16;
        }
        if (play == killers[ply][0]) {
            return (1 << 27) + 1;
        }
        if (play == killers[ply][1]) {
            return 1 << 27;
        }
        return HistoryOf(node.state.m_player, play, node.position);
    }

    // Moves the best-ordered of plays[first, count) to first: by selection for the first few,
    // which often end the node, then by sorting the rest once.
    static void PickNext(OrderedPlay* plays, int first, int count) {
        constexpr int kSelected = 4;
        if (first == kSelected) {
            std::sort(plays + first, plays + count,
                      [](const OrderedPlay& a, const OrderedPlay& b) { return a.order > b.order; });
        }
        if (first >= kSelected) {
            return;
        }
        int best = first;
        for (int i = first + 1; i < count; ++i) {
            if (plays[i].order > plays[best].order) {
                best = i;
            }
        }
        std::swap(plays[first], plays[best]);
    }

    void UpdatePv(int ply, const Play& play) {
        pv[ply][ply] = play;
        for (int i = ply + 1; i < pvLength[ply + 1]; ++i) {
            pv[ply][i] = pv[ply + 1][i];
        }
        pvLength[ply] = std::max(pvLength[ply + 1], ply + 1);
    }

    // The score of `play` made from `node`: exact when it ends the game, else the child's
    // search from `search(child)` negated.
    template <typename Recurse>
    int ScorePlay(const Node& node, const Play& play, int ply, Recurse&& recurse) {
        Node child = node;
        const MoveOutcome outcome = MakePlay(child.position, child.state, play);
        if (outcome.gameResult != GameResult::NoResult) {
            pvLength[ply + 1] = ply + 1;
            return DecidedScore(outcome.gameResult, node.state.m_player, ply + 1);
        }
        child.hash = HashAfter(node.hash, node.position, node.state, child.state, play, outcome);
        return -recurse(child);
    }

    // Captures and Ring arrivals until the position is quiet; a side whose Ring is attacked
    // near the leaf looks at every play instead of standing pat.
    int Quiesce(const Node& node, int alpha, int beta, int ply, int depth) {
        pvLength[ply] = ply;
        if (ShouldStop()) {
            return 0;
        }
        ++nodes;
        const int player = node.state.m_player;
        if (ply >= kMaxPly - 1) {
            return Evaluation(node);
        }
        int count = 0;
        OrderedPlay* plays = this->plays[ply];
        int best = -kInfinity;
        const Occupancy occupancy = OccupancyOf(node.position.m_board);
        if (Arrived(node.state, player)) {
            // Any board move wins now.
            bool anyMove = false;
            ForEachBoardMove(node, [&](const Play&) { anyMove = true; });
            if (anyMove) {
                return kMate - (ply + 1);
            }
        }
        if (Arrived(node.state, OtherPlayer(player))) {
            // Only capturing the arrived Ring, or a drop that puts the end off, can help.
            bool dropped = false;
            ForEachDistinctPlay(node, [&](const Play& play) {
                const bool takesRing =
                    play.slot == kBoardMove && KindOf(node.position.m_board[play.to]) == Ring;
                if (takesRing || (play.slot != kBoardMove && !dropped)) {
                    dropped = dropped || play.slot != kBoardMove;
                    plays[count++] = {play, takesRing ? 1 : 0};
                }
            });
            if (count == 0) {
                return -(kMate - (ply + 1));
            }
        } else if (depth > -kEvasionPlies && RingAttacked(node.position, occupancy, player)) {
            ForEachDistinctPlay(node, [&](const Play& play) {
                plays[count++] = {play, OrderOf(node, play, kNoPlay, ply)};
            });
        } else {
            const int standPat = Evaluation(node);
            if (standPat >= beta) {
                return standPat;
            }
            alpha = std::max(alpha, standPat);
            best = standPat;
            const int farRank = player == 1 ? 0 : kRanks - 1;
            ForEachBoardMove(node, [&](const Play& play) {
                const PieceCode mover = node.position.m_board[play.from];
                const PieceCode victim = node.position.m_board[play.to];
                if (victim != 0) {
                    if (!Overlooks(node, play)) {
                        plays[count++] = {play, 16 * OrderValue(victim) - OrderValue(mover) / 16};
                    }
                } else if (KindOf(mover) == Ring && RankOf(play.to) == farRank) {
                    plays[count++] = {play, 0};
                }
            });
        }
        for (int i = 0; i < count; ++i) {
            PickNext(plays, i, count);
            const Play play = plays[i].play;
            const int score = ScorePlay(node, play, ply, [&](const Node& child) {
                return Quiesce(child, -beta, -alpha, ply + 1, depth - 1);
            });
            if (aborted) {
                return 0;
            }
            if (score > best) {
                best = score;
                if (score > alpha) {
                    alpha = score;
                    UpdatePv(ply, play);
                    if (alpha >= beta) {
                        break;
                    }
                }
            }
        }
        return best;
    }

    // The score of giving the move away: a side that is still above beta after it is taken to
    // be above beta after its best play too.
    bool NullMoveHolds(const Node& node, int depth, int beta, int ply) {
        Node child = node;
        PassTurn(child.state);
        ++child.state.m_turn;
        child.hash = HashOf(child.position, child.state);
        const int reduction = 2 + depth / 4;
        const int score = -Search(child, depth - 1 - reduction, -beta, -beta + 1, ply + 1);
        return !aborted && score >= beta;
    }

    int Search(const Node& node, int depth, int alpha, int beta, int ply) {
        pvLength[ply] = ply;
        if (depth <= 0) {
            return Quiesce(node, alpha, beta, ply, 0);
        }
        if (ShouldStop()) {
            return 0;
        }
        ++nodes;
        if (ply >= kMaxPly - 1) {
            return Evaluation(node);
        }
        // A position met again on the way here has only brought the draw at turn 300 nearer:
        // it is scored as the draw, so that a side ahead looks for progress instead.
        path[ply] = node.hash;
        for (int back = ply - 4; back >= 0; back -= 2) {
            if (path[back] == node.hash) {
                return 0;
            }
        }
        // No result can be better than a win on the next ply or worse than a loss on it.
        alpha = std::max(alpha, -(kMate - ply));
        beta = std::min(beta, kMate - (ply + 1));
        if (alpha >= beta) {
            return alpha;
        }
        const bool pvNode = beta - alpha > 1;
        Play tableMove = kNoPlay;
        if (const TableEntry* entry = table.Probe(node.hash); entry != nullptr) {
            tableMove = entry->move;
            const int score = FromTable(entry->score, ply);
            if (!pvNode && entry->depth >= depth &&
                (entry->bound == Bound::Exact || (entry->bound == Bound::Lower && score >= beta) ||
                 (entry->bound == Bound::Upper && score <= alpha))) {
                return score;
            }
        }

        const int player = node.state.m_player;
        const bool inDanger =
            RingAttacked(node.position, OccupancyOf(node.position.m_board), player);
        const bool arrivals = node.state.m_kingArrived1 != 0 || node.state.m_kingArrived2 != 0;
        // A Ring under attack is looked at one ply further: its answers are few and forced.
        if (inDanger && ply < 2 * iterationDepth) {
            ++depth;
        }
        if (!pvNode && !inDanger && !arrivals && depth >= 3 && beta > -kDecided &&
            beta < kDecided && node.state.m_turn + depth < kDrawTurn && Evaluation(node) >= beta &&
            NullMoveHolds(node, depth, beta, ply)) {
            return beta;
        }
        if (aborted) {
            return 0;
        }

        // The table's play is tried before the others are generated: it often ends the node.
        OrderedPlay* plays = this->plays[ply];
        int count = 0;
        if (IsPlayable(node, tableMove) && !Overlooks(node, tableMove)) {
            plays[count++] = {tableMove, kTableOrder};
        }
        bool generated = false;
        const auto generate = [&] {
            generated = true;
            ForEachDistinctPlay(node, [&](const Play& play) {
                if (!(play == tableMove) && !Overlooks(node, play)) {
                    plays[count++] = {play, OrderOf(node, play, tableMove, ply)};
                }
            });
            if (count == 0) {
                // Nothing but overlooked captures: they are seen after all.
                ForEachDistinctPlay(node, [&](const Play& play) {
                    plays[count++] = {play, OrderOf(node, play, tableMove, ply)};
                });
            }
        };
        if (count == 0) {
            generate();
        }
        if (count == 0) {
            // A side that cannot move at all has nothing to lose or win by it.
            return 0;
        }

        const int originalAlpha = alpha;
        int best = -kInfinity;
        Play bestPlay = plays[0].play;
        for (int i = 0;; ++i) {
            if (i == count && !generated) {
                generate();
            }
            if (i >= count) {
                break;
            }
            PickNext(plays, i, count);
            const Play play = plays[i].play;
            const bool quiet = !IsCapture(node, play);
            // Late quiet plays are first looked at less deep, the later the less, and again in
            // full if they rise; never a killer, nor a Ring's step. Drops make most nodes wide,
            // and most of their plays are poor.
            const int reduction =
                plays[i].order < (1 << 27) && !inDanger && !arrivals && depth >= 3 &&
                        i >= (pvNode ? 5 : 3) &&
                        !(play.slot == kBoardMove &&
                          KindOf(node.position.m_board[play.from]) == Ring)
                    ? std::min(depth - 2, (pvNode ? 0 : 1) + (i >= 8 ? 1 : 0) + (i >= 24 ? 1 : 0))
                    : 0;
            const int score = ScorePlay(node, play, ply, [&](const Node& child) {
                if (i == 0) {
                    return Search(child, depth - 1, -beta, -alpha, ply + 1);
                }
                int value = Search(child, depth - 1 - reduction, -alpha - 1, -alpha, ply + 1);
                if (reduction > 0 && -value > alpha && !aborted) {
                    value = Search(child, depth - 1, -alpha - 1, -alpha, ply + 1);
                }
                if (-value > alpha && -value < beta && !aborted) {
                    value = Search(child, depth - 1, -beta, -alpha, ply + 1);
                }
                return value;
            });
            if (aborted) {
                return 0;
            }
            if (score > best) {
                best = score;
                bestPlay = play;
                if (score > alpha) {
                    alpha = score;
                    UpdatePv(ply, play);
                    if (alpha >= beta) {
                        if (quiet) {
                            if (!(play == killers[ply][0])) {
                                killers[ply][1] = killers[ply][0];
                                killers[ply][0] = play;
                            }
                            HistoryOf(player, play, node.position) += depth * depth;
                        }
                        break;
                    }
                }
            }
        }
        const Bound bound = best >= beta           ? Bound::Lower
                            : best > originalAlpha ? Bound::Exact
                                                   : Bound::Upper;
        table.Store(node.hash, ToTable(best, ply), bound, depth, &bestPlay);
        return best;
    }

    void FillInfo(SearchInfo& info, int depth, int score) const {
        info.depth = depth;
        info.score = ScoreOf(score);
        info.nodes = nodes;
        const auto micros =
            std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
        info.nodesPerSecond = micros > 0 ? nodes * 1000000 / static_cast<std::uint64_t>(micros) : 0;
        info.pvLength = pvLength[0];
        std::copy(pv[0], pv[0] + pvLength[0], info.pv);
    }

    SearchResult Run(const Position& position, const TurnState& state, const SearchLimits& wanted,
                     SearchObserver* observer) {
        SearchResult result;
        start = Clock::now();
        limits = wanted;
        if (limits.depth == 0 && limits.nodes == 0 && limits.moveTimeMs == 0) {
            limits = PlanOf(level).limits;
        }
        hasDeadline = limits.moveTimeMs > 0;
        deadline = start + std::chrono::milliseconds(limits.moveTimeMs);
        nodes = 0;
        aborted = false;
        table.NextGeneration();
        for (auto& row : history) {
            for (auto& origin : row) {
                for (int& value : origin) {
                    value /= 8;
                }
            }
        }

        Node root{position, state, HashOf(position, state)};
        // Should the search end before its first iteration does, the most valuable capture or
        // the first play is played.
        int firstOrder = -kInfinity;
        ForEachDistinctPlay(root, [&](const Play& play) {
            const int order = OrderOf(root, play, kNoPlay, 0);
            if (order > firstOrder) {
                firstOrder = order;
                result.best = play;
                result.hasMove = true;
            }
        });
        const int maxDepth = limits.depth > 0 ? std::min(limits.depth, kMaxPly - 1) : kMaxPly - 1;
        for (int depth = 1; depth <= maxDepth; ++depth) {
            iterationDepth = depth;
            const int score = Search(root, depth, -kInfinity, kInfinity, 0);
            if (aborted) {
                // A root move searched in full in the unfinished iteration beat the last best.
                if (pvLength[0] > 0) {
                    result.best = pv[0][0];
                }
                break;
            }
            if (pvLength[0] == 0) {
                break; // no play at all
            }
            result.hasMove = true;
            result.best = pv[0][0];
            FillInfo(result.info, depth, score);
            if (observer != nullptr) {
                observer->OnIteration(result.info);
            }
            // A decided game is not decided any sooner by searching deeper.
            if (score > kDecided || score < -kDecided) {
                if (kMate - std::abs(score) <= depth) {
                    break;
                }
            }
        }
        result.info.nodes = nodes;
        stop.store(false, std::memory_order_relaxed);
        return result;
    }
};

Engine::Engine(std::size_t tableBytes) : m_state(new State(tableBytes)) {
    m_state->Reset();
}

Engine::~Engine() {
    delete m_state;
}

void Engine::SetLevel(int level) {
    m_state->level = std::clamp(level, kMinLevel, kMaxLevel);
    m_state->plan = PlanOf(m_state->level);
}

int Engine::Level() const {
    return m_state->level;
}

void Engine::SetSeed(std::uint64_t seed) {
    m_state->seed = seed;
}

void Engine::SetWeights(const Weights& weights) {
    m_state->weights = weights;
    m_state->table.Clear();
}

void Engine::NewGame() {
    m_state->Reset();
}

SearchLimits Engine::LevelLimits() const {
    return PlanOf(m_state->level).limits;
}

SearchResult Engine::Search(const Position& position, const TurnState& state,
                            const SearchLimits& limits, SearchObserver* observer) {
    if (state.m_gameOver != 0) {
        m_state->stop.store(false, std::memory_order_relaxed);
        return {};
    }
    return m_state->Run(position, state, limits, observer);
}

void Engine::Stop() {
    m_state->stop.store(true, std::memory_order_relaxed);
}

} // namespace tesu::engine
