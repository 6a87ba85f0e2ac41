/*
 * Turns a short text into one of three players: a capture picker without lookahead, a plain
 * material search or the engine at a level. MakePlayer picks the class by prefix, reads the
 * optional budget and answers nullptr unless the whole text fits. The seed given to NewGame steers
 * the first and last kind; the material search draws nothing at random.
 */
#include "match_players.h"

#include "engine/search.h"
#include "reference_search.h"

#include <array>
#include <charconv>
#include <random>

namespace tesu::bench {

namespace {

// The distinct plays of the side to move, one drop of each kind.
int DistinctPlays(const Position& position, const TurnState& state, std::array<Play, 256>& plays) {
    const Hand& hand = HandOf(position, state.m_player);
    int count = 0;
    ForEachPlay(position, state, [&](const Play& play) {
        // Equal pieces in hand give equal drops, so only the lowest slot speaks for them: with the
        // same code in slots 0 and 2, drops from slot 2 are left out.
        for (int s = 0; play.slot != kBoardMove && s < play.slot; ++s) {
            if (hand[s] == hand[play.slot]) {
                return;
            }
        }
        plays[count++] = play;
    });
    return count;
}

int CaptureValue(PieceCode code) {
    constexpr int kValues[] = {0, 10000, 500, 330, 320, 100, 320, 280};
    return kValues[KindOf(code)];
}

class Greedy final : public Player {
public:
    void NewGame(std::uint64_t seed) override { m_random.seed(seed); }
    int BudgetMs() const override { return 0; }
    // Needs at least one play: with none, the fallback draw would have an empty range.
    Play Choose(const Position& position, const TurnState& state) override {
        std::array<Play, 256> plays;
        const int count = DistinctPlays(position, state, plays);
        int best = 0;
        int ties = 0;
        int chosen = -1;
        for (int i = 0; i < count; ++i) {
            if (plays[i].slot != kBoardMove || position.m_board[plays[i].to] == 0) {
                continue;
            }
            const int value = CaptureValue(position.m_board[plays[i].to]);
            if (value > best) {
                best = value;
                // Makes the draw below certain for the first capture of a new best value. A second
                // equal one replaces it with chance 1/2, a third with 1/3, so the first of three
                // survives with 1/2 * 2/3 = 1/3.
                ties = 0;
            }
            // Among equal captures, each is kept with the chance that leaves them all alike.
            if (value == best && std::uniform_int_distribution<int>{0, ties++}(m_random) == 0) {
                chosen = i;
            }
        }
        if (chosen < 0) {
            chosen = std::uniform_int_distribution<int>{0, count - 1}(m_random);
        }
        return plays[chosen];
    }

private:
    std::mt19937_64 m_random;
};

// Both fields at 0 mean that no budget was given; ParseBudget refuses an explicit 0, so the two
// cases stay apart.
struct Budget {
    int ms = 0;
    std::uint64_t nodes = 0;
};

class Reference final : public Player {
public:
    explicit Reference(Budget budget) : m_budget(budget) {}
    void NewGame(std::uint64_t) override {}
    int BudgetMs() const override { return m_budget.ms; }
    Play Choose(const Position& position, const TurnState& state) override {
        Play best{};
        m_search.Search(position, state, m_budget.ms, m_budget.nodes, best);
        return best;
    }

private:
    Budget m_budget;
    ReferenceSearch m_search;
};

class Level final : public Player {
public:
    Level(int level, Budget budget, const engine::Weights* weights) {
        m_engine.SetLevel(level);
        if (weights != nullptr) {
            m_engine.SetWeights(*weights);
        }
        m_limits = budget.ms == 0 && budget.nodes == 0
                       ? m_engine.LevelLimits()
                       : engine::SearchLimits{.nodes = budget.nodes, .moveTimeMs = budget.ms};
    }
    void NewGame(std::uint64_t seed) override {
        m_engine.NewGame();
        m_engine.SetSeed(seed);
    }
    int BudgetMs() const override { return m_limits.moveTimeMs; }
    Play Choose(const Position& position, const TurnState& state) override {
        return m_engine.Search(position, state, m_limits).best;
    }

private:
    engine::Engine m_engine;
    engine::SearchLimits m_limits;
};

// Reads "/ms=M" or "/nodes=N" after a player's name.
bool ParseBudget(std::string_view text, Budget& budget) {
    if (text.empty()) {
        return true;
    }
    // The rest must be one positive number that fits the type: "/ms=50" passes, while "/ms=",
    // "/ms=0" and "/ms=50x" fail.
    const auto number = [](std::string_view digits, auto& value) {
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), value);
        return error == std::errc{} && end == digits.data() + digits.size() && value > 0;
    };
    if (text.starts_with("/ms=")) {
        return number(text.substr(4), budget.ms);
    }
    if (text.starts_with("/nodes=")) {
        return number(text.substr(7), budget.nodes);
    }
    return false;
}

} // namespace

std::unique_ptr<Player> MakePlayer(std::string_view spec, const engine::Weights* weights) {
    Budget budget;
    if (spec == "greedy") {
        return std::make_unique<Greedy>();
    }
    // A bare "reference" parses but falls through to nullptr, since with both limits at 0 the
    // search would have nothing to stop it but its depth bound.
    if (spec.starts_with("reference") && ParseBudget(spec.substr(9), budget) &&
        (budget.ms != 0 || budget.nodes != 0)) {
        return std::make_unique<Reference>(budget);
    }
    // The level is a single digit, followed by a budget or nothing: "level8/nodes=5000" gives
    // level 8 and 5000 nodes, "level12" fails on the leftover "2".
    if (spec.starts_with("level") && spec.size() >= 6 && spec[5] >= '1' &&
        spec[5] <= '0' + engine::kMaxLevel && ParseBudget(spec.substr(6), budget)) {
        return std::make_unique<Level>(spec[5] - '0', budget, weights);
    }
    return nullptr;
}

} // namespace tesu::bench
