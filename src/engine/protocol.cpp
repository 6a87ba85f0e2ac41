#include "engine/protocol.h"

#include "engine/line_input.h"
#include "rules/notation.h"
#include "rules/perft.h"

#include <algorithm>
#include <istream>
#include <ostream>

namespace tesu::engine {

namespace {

// perft D counts about perft (D - 1) positions, made and counted at some 30 million a second:
// a depth whose shallower count passes this many is refused rather than left to run for long.
constexpr std::uint64_t kPerftPositions = 100'000'000;

bool IsLegal(const Game& game, const Play& play) {
    bool legal = false;
    ForEachPlay(game.position, game.state,
                [&](const Play& candidate) { legal = legal || candidate == play; });
    return legal;
}

// The plays' texts, each in the position the ones before it lead to; a play the rules do not
// allow there ends the line.
std::string LineText(Game game, const Play* plays, int count) {
    std::string text;
    for (int i = 0; i < count && IsLegal(game, plays[i]); ++i) {
        text += ' ';
        text += TextOfPlay(game.position, game.state.m_player, plays[i]).View();
        MakePlay(game.position, game.state, plays[i]);
    }
    return text;
}

std::string ScoreText(const Score& score) {
    const char* kind = score.kind == Score::Kind::Win    ? "win "
                       : score.kind == Score::Kind::Loss ? "loss "
                                                         : "cp ";
    return kind + std::to_string(score.value);
}

} // namespace

// Writes each completed iteration of a search as an info line.
class InfoWriter : public SearchObserver {
public:
    InfoWriter(Protocol& protocol, const Game& game) : m_protocol(protocol), m_game(game) {}

    void OnIteration(const SearchInfo& info) override {
        std::string line = "info depth " + std::to_string(info.depth) + " score " +
                           ScoreText(info.score) + " nodes " + std::to_string(info.nodes) +
                           " nps " + std::to_string(info.nodesPerSecond);
        const std::string pv = LineText(m_game, info.pv, std::min(info.pvLength, kMaxPly));
        if (!pv.empty()) {
            line += " pv" + pv;
        }
        // With no one reading, the search stops; it runs, so the stop reaches no other.
        if (!m_protocol.Write(line)) {
            m_protocol.m_engine.Stop();
        }
    }

private:
    Protocol& m_protocol;
    const Game& m_game;
};

Protocol::Protocol(Engine& engine, std::ostream& out, std::string_view version)
    : m_engine(engine), m_out(out), m_version(version), m_game(StartGame()) {
    // What "uci" declares as the defaults is what the engine has.
    m_engine.SetLevel(kMaxLevel);
    m_engine.SetSeed(0);
}

Protocol::~Protocol() {
    StopSearch();
}

bool Protocol::Handle(std::string_view line) {
    Command command;
    std::string error;
    if (!ParseCommand(line, command, error)) {
        WriteError(error);
        return true;
    }
    if (command.kind == CommandKind::Quit) {
        StopSearch();
        return false;
    }
    Carry(command);
    return true;
}

void Protocol::Run(std::istream& in) {
    std::string line;
    while (!m_outputGone) {
        const LineRead read = ReadLine(in, line, kMaxLineBytes);
        if (read == LineRead::EndOfInput) {
            WaitForSearch();
            return;
        }
        if (read == LineRead::TooLong) {
            WriteError("a line is at most " + std::to_string(kMaxLineBytes) + " bytes long");
        } else if (!Handle(line)) {
            return;
        }
    }
    // No one reads the answers any more.
    StopSearch();
}

void Protocol::Carry(const Command& command) {
    switch (command.kind) {
    case CommandKind::None:
    case CommandKind::Quit:
        break;
    case CommandKind::Uci:
        Write("id name TESU " + m_version);
        Write("option name Level type spin default " + std::to_string(kMaxLevel) + " min " +
              std::to_string(kMinLevel) + " max " + std::to_string(kMaxLevel));
        Write("option name Seed type spin default 0 min 0 max " + std::to_string(kMaxSeed));
        Write("uciok");
        break;
    case CommandKind::IsReady:
        Write("readyok");
        break;
    case CommandKind::NewGame:
        WaitForSearch();
        m_engine.NewGame();
        break;
    case CommandKind::SetLevel:
        WaitForSearch();
        m_engine.SetLevel(command.level);
        break;
    case CommandKind::SetSeed:
        WaitForSearch();
        m_engine.SetSeed(command.seed);
        break;
    case CommandKind::Position:
        // The search works on a copy of its own.
        m_game = command.game;
        break;
    case CommandKind::Go:
        Go(command.limits);
        break;
    case CommandKind::Stop:
        StopSearch();
        break;
    case CommandKind::Perft:
        Perft(command.depth);
        break;
    case CommandKind::Show:
        Write("info string fen " + WriteFen(m_game));
        break;
    }
}

void Protocol::Go(const SearchLimits& limits) {
    WaitForSearch();
    if (CountPlays(m_game.position, m_game.state) == 0) {
        Write("bestmove none");
        return;
    }
    const bool unset = limits.depth == 0 && limits.nodes == 0 && limits.moveTimeMs == 0;
    {
        const std::lock_guard lock(m_stopMutex);
        m_searching = true;
    }
    m_search =
        std::thread(&Protocol::Search, this, m_game, unset ? m_engine.LevelLimits() : limits);
}

void Protocol::Search(Game game, SearchLimits limits) {
    InfoWriter info(*this, game);
    const SearchResult result = m_engine.Search(game.position, game.state, limits, &info);
    {
        const std::lock_guard lock(m_stopMutex);
        m_searching = false;
    }
    // The game has plays, or the search would not have started.
    Play best = result.best;
    if (!result.hasMove || !IsLegal(game, best)) {
        // Never played: the first legal play stands in, and the fault is told.
        WriteError("the search gave no play the rules allow");
        bool found = false;
        ForEachPlay(game.position, game.state, [&](const Play& play) {
            best = found ? best : play;
            found = true;
        });
    }
    Write("bestmove " + std::string(TextOfPlay(game.position, game.state.m_player, best).View()));
}

void Protocol::Perft(int depth) {
    // Each depth's count tells what the next costs, so no depth runs for long.
    std::uint64_t leaves = 1;
    for (int d = 1; d <= depth; ++d) {
        if (leaves > kPerftPositions) {
            WriteError("perft " + std::to_string(depth) + " would take too long here; perft " +
                       std::to_string(d - 1) + " counts " + std::to_string(leaves));
            return;
        }
        leaves = CountLeaves(m_game.position, m_game.state, d);
    }
    Write("Nodes searched: " + std::to_string(leaves));
}

void Protocol::WaitForSearch() {
    if (m_search.joinable()) {
        m_search.join();
    }
}

void Protocol::StopSearch() {
    {
        const std::lock_guard lock(m_stopMutex);
        if (m_searching) {
            m_engine.Stop();
        }
    }
    WaitForSearch();
}

bool Protocol::Write(std::string_view line) {
    const std::lock_guard lock(m_outMutex);
    m_out << line << '\n';
    m_out.flush();
    m_outputGone = m_outputGone || !m_out;
    return !m_outputGone;
}

void Protocol::WriteError(std::string_view error) {
    // One line, whatever bytes the input brought.
    std::string line = "info string error: ";
    for (const char c : error) {
        line += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
    }
    Write(line);
}

} // namespace tesu::engine
