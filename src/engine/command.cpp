/*
 * Turns one line of the engine's text protocol into a Command, or into a message saying why it
 * cannot. ParseCommand splits the line into words and hands them to a Parser, which chooses a
 * handler by the first word. The handler checks the words after it, fills in the fields its
 * command uses and sets the kind last. A failure at any depth leaves its message in the shared
 * error string and returns false up to ParseCommand, which passes on only a complete result.
 */
#include "engine/command.h"

#include "engine/words.h"
#include "rules/notation.h"

#include <charconv>
#include <limits>
#include <utility>
#include <vector>

namespace tesu::engine {

namespace {

using Words = std::vector<std::string_view>;

// A word of the input as an error shows it: quoted, and cut short when long.
std::string Quoted(std::string_view word) {
    // Counted in bytes: a word of 32 is shown whole, one of 33 loses its last byte and gains the
    // dots.
    constexpr std::size_t kShown = 32;
    std::string quoted = "'";
    quoted.append(word.substr(0, kShown)).append(word.size() > kShown ? "...'" : "'");
    return quoted;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Folds ASCII letters only, so the result does not depend on the locale.
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

// A decimal number from min to max, written with digits only.
template <typename Number>
bool ReadNumber(std::string_view word, Number min, Number max, Number& value) {
    // Read into a local, so value keeps its old content on failure.
    Number read{};
    const auto [end, problem] = std::from_chars(word.data(), word.data() + word.size(), read);
    // The first-digit test refuses "-5", which from_chars would accept for a signed type, and the
    // end test refuses "8x", where it stops early. A number too large for the type comes back as a
    // problem. Leading zeros pass: "007" is 7.
    if (word.empty() || word[0] < '0' || word[0] > '9' || problem != std::errc{} ||
        end != word.data() + word.size() || read < min || read > max) {
        return false;
    }
    value = read;
    return true;
}

// Works on one line and keeps references only, so the words, command and error must outlive it.
class Parser {
public:
    Parser(const Words& words, Command& command, std::string& error)
        : m_words(words), m_command(command), m_error(error) {}

    bool Parse() {
        // A blank line is a valid command that asks for nothing, not an error.
        if (m_words.empty()) {
            m_command.kind = CommandKind::None;
            return true;
        }
        const std::string_view name = m_words[0];
        struct Plain {
            std::string_view name;
            CommandKind kind;
        };
        constexpr Plain kPlain[] = {
            {"uci", CommandKind::Uci},
            {"isready", CommandKind::IsReady},
            {"ucinewgame", CommandKind::NewGame},
            {"stop", CommandKind::Stop},
            {"quit", CommandKind::Quit},
            {"d", CommandKind::Show},
        };
        for (const Plain& plain : kPlain) {
            if (name == plain.name) {
                if (m_words.size() > 1) {
                    return Fail(std::string(name) + " takes nothing after it");
                }
                m_command.kind = plain.kind;
                return true;
            }
        }
        if (name == "setoption") {
            return SetOption();
        }
        if (name == "position") {
            return SetPosition();
        }
        if (name == "go") {
            return Go();
        }
        if (name == "perft") {
            return Perft();
        }
        return Fail("unknown command " + Quoted(name));
    }

private:
    // Returns false so that a handler can record the message and leave in one statement.
    bool Fail(std::string why) {
        m_error = std::move(why);
        return false;
    }

    // setoption name NAME value VALUE
    bool SetOption() {
        if (m_words.size() != 5 || m_words[1] != "name" || m_words[3] != "value") {
            return Fail("setoption is written: setoption name NAME value VALUE");
        }
        const std::string_view name = m_words[2];
        const std::string_view value = m_words[4];
        if (EqualsIgnoringCase(name, "Level")) {
            if (!ReadNumber(value, kMinLevel, kMaxLevel, m_command.level)) {
                return Fail("Level is a number from 1 to 8, not " + Quoted(value));
            }
            m_command.kind = CommandKind::SetLevel;
            return true;
        }
        if (EqualsIgnoringCase(name, "Seed")) {
            if (!ReadNumber(value, std::uint64_t{0}, kMaxSeed, m_command.seed)) {
                return Fail("Seed is a number from 0 to " + std::to_string(kMaxSeed) + ", not " +
                            Quoted(value));
            }
            m_command.kind = CommandKind::SetSeed;
            return true;
        }
        return Fail("unknown option " + Quoted(name));
    }

    // position startpos|fen FEN [moves PLAY...]
    bool SetPosition() {
        // Index of the first word after startpos; for fen it is where the FEN begins, and the loop
        // moves it on to "moves" or the end.
        std::size_t at = 2;
        Game game;
        if (m_words.size() >= 2 && m_words[1] == "startpos") {
            game = StartGame();
        } else if (m_words.size() >= 2 && m_words[1] == "fen") {
            std::string fen;
            // The line was split at blanks, so the FEN's fields are joined again with one space
            // after each.
            for (; at < m_words.size() && m_words[at] != "moves"; ++at) {
                fen += std::string(m_words[at]) + ' ';
            }
            std::string why;
            if (!ReadFen(fen, game, why)) {
                return Fail("malformed FEN: " + why);
            }
        } else {
            return Fail("position is followed by startpos or fen");
        }
        if (at < m_words.size()) {
            if (m_words[at] != "moves") {
                return Fail("after the position comes moves, not " + Quoted(m_words[at]));
            }
            for (++at; at < m_words.size(); ++at) {
                Play play{};
                // Each move is read against the position left by those before it, so it must be
                // played before the next is parsed.
                if (!ParsePlay(game.position, game.state, m_words[at], play)) {
                    return Fail("illegal or malformed move " + Quoted(m_words[at]) + " at turn " +
                                std::to_string(game.state.m_turn));
                }
                MakePlay(game.position, game.state, play);
            }
        }
        m_command.kind = CommandKind::Position;
        m_command.game = game;
        return true;
    }

    // go [movetime MS] [depth D] [nodes N], each at most once
    bool Go() {
        SearchLimits limits;
        // Takes words in pairs. A limit of 0 means not given yet, which works because Limit
        // accepts nothing below 1: in "depth 4 depth 5" the second key finds 4 and falls through
        // to the refusal. A key without a value gets an empty word, which ReadNumber rejects.
        for (std::size_t at = 1; at < m_words.size(); at += 2) {
            const std::string_view key = m_words[at];
            const std::string_view value = at + 1 < m_words.size() ? m_words[at + 1] : "";
            bool read = false;
            if (key == "movetime" && limits.moveTimeMs == 0) {
                read = Limit(key, value, std::numeric_limits<int>::max(), limits.moveTimeMs);
            } else if (key == "depth" && limits.depth == 0) {
                read = Limit(key, value, kMaxPly, limits.depth);
            } else if (key == "nodes" && limits.nodes == 0) {
                read = Limit(key, value, std::numeric_limits<std::uint64_t>::max(), limits.nodes);
            } else {
                return Fail("go takes movetime MS, depth D and nodes N, each once, not " +
                            Quoted(key));
            }
            if (!read) {
                return false;
            }
        }
        m_command.kind = CommandKind::Go;
        m_command.limits = limits;
        return true;
    }

    // A limit of go, from 1 to max.
    template <typename Number>
    bool Limit(std::string_view key, std::string_view value, Number max, Number& limit) {
        if (!ReadNumber(value, Number{1}, max, limit)) {
            return Fail(std::string(key) + " takes a number from 1 to " + std::to_string(max) +
                        ", not " + Quoted(value));
        }
        return true;
    }

    // perft D
    bool Perft() {
        int depth = 0;
        if (m_words.size() != 2 || !ReadNumber(m_words[1], 1, kMaxPerftDepth, depth)) {
            return Fail("perft takes a depth from 1 to " + std::to_string(kMaxPerftDepth));
        }
        m_command.kind = CommandKind::Perft;
        m_command.depth = depth;
        return true;
    }

    const Words& m_words;
    Command& m_command;
    std::string& m_error;
};

} // namespace

// On failure command keeps its former content; on success error is left untouched, so the result
// alone tells which to read.
bool ParseCommand(std::string_view line, Command& command, std::string& error) {
    const Words words = SplitWords(line);
    Command parsed;
    if (!Parser(words, parsed, error).Parse()) {
        return false;
    }
    command = parsed;
    return true;
}

} // namespace tesu::engine
