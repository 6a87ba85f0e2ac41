// Feeds the computer player's protocol the lines of the input, as a host's commands, and reads
// each line as a FEN as well. Every line must be read back within the bound; a line that is
// no command must be answered by one error line and change no game; a command's game must be
// one the rules can hold, and its FEN must read back as itself. Searches and perft, which take
// the time they are given rather than parse anything, are read but not run.

#include "engine/command.h"
#include "engine/fen.h"
#include "engine/line_input.h"
#include "engine/protocol.h"
#include "fuzz_check.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

namespace tesu {

namespace {

using engine::Command;
using engine::CommandKind;
using engine::Game;

// The one code each hand slot may hold besides 0, player 1's and player 2's.
constexpr Hand kHand1Kinds = {21, 21, 31, 31, 41, 41, 71, 71, 51, 51, 51, 51};
constexpr Hand kHand2Kinds = {52, 52, 52, 52, 72, 72, 42, 42, 32, 32, 22, 22};

struct Session {
    engine::Engine engine{std::size_t{1} << 16};
    std::ostringstream out;
    engine::Protocol protocol{engine, out, "fuzz"};

    // What the protocol wrote since it was last asked.
    std::string Written() {
        std::string text = out.str();
        out.str({});
        return text;
    }
};

Session& TheSession() {
    static Session session;
    return session;
}

void CheckGame(const Game& game) {
    for (const PieceCode code : game.position.m_board) {
        Require(code == 0 || IsPieceCode(code), "a cell holds no piece's code");
    }
    for (int slot = 0; slot < kHandSlots; ++slot) {
        const PieceCode one = game.position.m_hand1[static_cast<std::size_t>(slot)];
        const PieceCode two = game.position.m_hand2[static_cast<std::size_t>(slot)];
        Require(one == 0 || one == kHand1Kinds[static_cast<std::size_t>(slot)],
                "player 1's hand slot holds a piece of another kind");
        Require(two == 0 || two == kHand2Kinds[static_cast<std::size_t>(slot)],
                "player 2's hand slot holds a piece of another kind");
    }
    const TurnState& state = game.state;
    Require(state.m_player == 1 || state.m_player == 2, "no side is to move");
    Require(state.m_turn >= 1 && state.m_turn <= kDrawTurn, "the turn is out of range");
    Require(state.m_kingArrived1 + state.m_kingArrived2 <= 1, "both Rings have arrived");
    const std::string fen = engine::WriteFen(game);
    Game again;
    std::string error;
    Require(engine::ReadFen(fen, again, error), "a FEN written does not read back");
    Require(engine::WriteFen(again) == fen, "a FEN read back is written otherwise");
}

// The command the line is read as, carried out unless it is a search or a count.
void Carry(std::string_view line) {
    Session& session = TheSession();
    Command command;
    std::string error;
    const bool read = engine::ParseCommand(line, command, error);
    if (read && (command.kind == CommandKind::Go || command.kind == CommandKind::Perft)) {
        return;
    }
    session.protocol.Handle("d");
    const std::string before = session.Written();
    const bool goesOn = session.protocol.Handle(line);
    const std::string answer = session.Written();
    session.protocol.Handle("d");
    const std::string after = session.Written();
    if (!read) {
        Require(!error.empty() && error.find('\n') == std::string::npos,
                "a refusal gives no reason in one line");
        Require(answer.starts_with("info string error: ") && answer.find('\n') == answer.size() - 1,
                "a bad line is not answered by exactly one error line");
        Require(after == before, "a bad line changed the game");
        return;
    }
    Require(answer.find("error") == std::string::npos, "a command read is answered by an error");
    Require(goesOn == (command.kind != CommandKind::Quit), "quit does not end, or more does");
    if (command.kind == CommandKind::Position) {
        CheckGame(command.game);
        Require(after == "info string fen " + engine::WriteFen(command.game) + "\n",
                "the position set is not the one the command read");
    } else {
        Require(after == before, "a command that sets no position changed the game");
    }
}

} // namespace

} // namespace tesu

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tesu;
    const std::string input(reinterpret_cast<const char*>(data), size);

    // Lines read with a small bound: each holds what the input has up to its newline, or the
    // bound's worth of it.
    {
        constexpr std::size_t kBound = 40;
        std::istringstream in(input);
        std::string line;
        std::size_t at = 0;
        for (engine::LineRead read;
             (read = engine::ReadLine(in, line, kBound)) != engine::LineRead::EndOfInput;) {
            const std::size_t end = std::min(input.find('\n', at), input.size());
            const std::string_view whole = std::string_view(input).substr(at, end - at);
            Require(read == (whole.size() > kBound ? engine::LineRead::TooLong
                                                   : engine::LineRead::Line),
                    "a line is taken for too long, or a long one is not");
            Require(line == whole.substr(0, kBound), "a line read is not the input's");
            at = end + 1;
        }
        Require(at >= input.size(), "the input was not read to its end");
    }

    std::istringstream in(input);
    std::string line;
    for (engine::LineRead read; (read = engine::ReadLine(in, line, engine::kMaxLineBytes)) !=
                                engine::LineRead::EndOfInput;) {
        if (read == engine::LineRead::TooLong) {
            continue;
        }
        engine::Game game;
        std::string error;
        if (engine::ReadFen(line, game, error)) {
            CheckGame(game);
        } else {
            Require(!error.empty(), "a FEN is refused without a reason");
        }
        Carry(line);
    }
    // Each input starts from the same state.
    TheSession().protocol.Handle("position startpos");
    TheSession().protocol.Handle("setoption name Level value 8");
    TheSession().Written();
    return 0;
}

void tesu::PrepareTarget() {
    TheSession();
}
