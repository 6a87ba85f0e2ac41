/*
 * Drives Protocol with the text a host would send and checks the text it writes back. Answers runs
 * a whole script through Run on an engine and returns the output split by LinesOf, so a test can
 * compare whole answers. The Running fixture instead feeds Handle one line at a time, which lets a
 * test act while a search is still thinking. GameOf and IsLegalLine go through ParseCommand, so
 * moves and variations the search prints are judged by replaying them as the tail of a position
 * command.
 */
#include "engine/line_input.h"
#include "engine/protocol.h"
#include "rules/perft.h"
#include "support/deadline.h"

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace tesu::engine {
namespace {

using namespace std::chrono_literals;

// One mebibyte, 1 << 20 = 1048576 bytes, since nearly each script gets an engine of its own. The
// shift is done in std::size_t, the type of the constant.
constexpr std::size_t kTableBytes = std::size_t{1} << 20;
// How soon a stop or quit is answered, with room for a loaded machine and the sanitizers; a
// search that went on to its limit would take minutes.
constexpr auto kPrompt = 250ms;

// Empty text gives no lines, an empty line inside the text stays as an empty string, and a last
// line without its newline still counts as a line.
std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// What the protocol answers to a script read to its end.
std::vector<std::string> Answers(const std::string& script, Engine& engine) {
    // Declared first and so destroyed last: its scope takes in the run, the Protocol's destruction
    // and the splitting of the output.
    const test::Deadline deadline(60s, "a script of the protocol");
    std::ostringstream out;
    std::istringstream in(script);
    {
        // The inner block destroys the Protocol before the output is read, so whatever its
        // destructor waits for or writes has happened by then. The version given here is the one
        // the uci answer must repeat.
        Protocol protocol(engine, out, "9.8.7");
        protocol.Run(in);
    }
    return LinesOf(out.str());
}

// A fresh engine for each script, so no level, seed or table entry passes from one call to the
// next. Tests that look at the engine afterwards use the other overload.
std::vector<std::string> Answers(const std::string& script) {
    Engine engine(kTableBytes);
    return Answers(script, engine);
}

// The game a position command leads to, as the command reader finds it.
Game GameOf(const std::string& position) {
    // A line that fails to parse is recorded as a test failure but does not stop the caller, which
    // then gets whatever game the command holds.
    Command command;
    std::string error;
    EXPECT_TRUE(ParseCommand(position, command, error)) << position << ": " << error;
    return command.game;
}

// Replays the position with the plays added, so each play is checked on the board the plays before
// it leave. A position that already lists moves is only extended: "position startpos" and "b2b3"
// become "position startpos moves b2b3", while "position startpos moves b2b3" and "b4b3" need just
// a blank between them.
bool IsLegalLine(const std::string& position, const std::string& plays) {
    Command command;
    std::string error;
    const bool hasMoves = position.find(" moves") != std::string::npos;
    return ParseCommand(position + (hasMoves ? " " : " moves ") + plays, command, error);
}

TEST(Protocol, UciNamesTheProgramAndItsOptions) {
    // The comparison is of the whole output, so the empty line and the line of blanks at the end
    // of the first script must answer nothing.
    const std::vector<std::string> expected = {
        "id name TESU 9.8.7",
        "option name Level type spin default 8 min 1 max 8",
        "option name Seed type spin default 0 min 0 max 2147483647",
        "uciok",
        "readyok",
    };
    EXPECT_EQ(Answers("uci\nisready\n\n   \n"), expected);
    // As a host on another system ends its lines.
    EXPECT_EQ(Answers("uci\r\nisready\r\n"), expected);
}

struct Reading {
    std::string input;
    std::vector<std::string> lines; // each read line, a long one as "!" and its first bytes
};

// With a bound of 8, "12345678" fits exactly, while "123456789" comes back as TooLong with its
// first eight bytes. The ninth is dropped, not handed out as a line of its own, so the next read
// gives "1". Input that ends without a newline still yields its last line before EndOfInput.
TEST(LineInput, ReadsLinesUpToTheBoundAndDropsTheRest) {
    const Reading cases[] = {
        {"", {}},
        {"\n", {""}},
        {"uci\nisready", {"uci", "isready"}},
        {"12345678\n123456789\n1", {"12345678", "!12345678", "1"}},
        {std::string(1 << 20, 'x') + "\nquit\n", {"!xxxxxxxx", "quit"}},
    };
    for (const Reading& c : cases) {
        std::istringstream in(c.input);
        std::vector<std::string> lines;
        std::string line;
        for (LineRead read; (read = ReadLine(in, line, 8)) != LineRead::EndOfInput;) {
            // Holds for a TooLong read as well: the buffer never grows past the bound, even for
            // the line of a million bytes.
            EXPECT_LE(line.size(), 8u);
            lines.push_back((read == LineRead::TooLong ? "!" : "") + line);
        }
        EXPECT_EQ(lines, c.lines) << c.input.substr(0, 20);
    }
}

TEST(Protocol, PerftCountsAsTheRulesCount) {
    // Entry depth - 1 is the number of lines of play of that depth from the start, so the first
    // entry says there are 10 opening plays.
    constexpr std::uint64_t kFromStart[] = {10, 98, 1013, 11443, 146434, 2077887, 32408708};
    std::string script;
    std::vector<std::string> expected;
    for (int depth = 1; depth <= 7; ++depth) {
        script += "perft " + std::to_string(depth) + "\n";
        expected.push_back("Nodes searched: " + std::to_string(kFromStart[depth - 1]));
    }
    // Every slot of a hand drops, and a finished game has no plays.
    const std::string positions[] = {
        "position fen r4/5/5/5/4R 1 SSXXDDHHTTTT - 200",
        "position startpos moves b2b3 b4b3 d2d3 T*c3 c1b2",
        "position fen dsrxh/1t1t1/5/1T1T1/HXRSD 1 - - 300",
    };
    // These counts have no fixed table: they come from CountLeaves on the game GameOf parses from
    // the same text, and the script sends perft right after the position it applies to.
    for (const std::string& position : positions) {
        const Game game = GameOf(position);
        script += position + "\nperft 3\n";
        expected.push_back("Nodes searched: " +
                           std::to_string(CountLeaves(game.position, game.state, 3)));
    }
    EXPECT_EQ(Answers(script), expected);
    // The last expected count was computed, not written down, so it is pinned here: at turn 300
    // the game is over and both sides of the comparison must be 0.
    EXPECT_EQ(expected[expected.size() - 1], "Nodes searched: 0");
}

// A depth whose count the shallower one shows to be too large is refused, and takes no time
// to refuse.
TEST(Protocol, PerftRefusesADepthThatWouldRunForLong) {
    // The clock covers the refused perft 9 and the perft 2 after it, which shows that a refusal
    // leaves the position in place and the protocol answering. From 19053 at depth 2 to 230610616
    // at depth 4 the count grows about 110 times a ply, which puts depth 9 far out of reach.
    const auto started = std::chrono::steady_clock::now();
    const std::vector<std::string> answers =
        Answers("position fen r4/5/5/5/4R 1 SXDHTTsxdhtt - 9\nperft 9\nperft 2\n");
    EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0], "info string error: perft 9 would take too long here; perft 4 counts "
                          "230610616");
    EXPECT_EQ(answers[1], "Nodes searched: 19053");
}

// A position command, and the FEN that d must print once it has been carried out.
struct Reached {
    const char* commands;
    const char* fen;
};

// Board moves, captures, drops, promotion and arrival, named as a person reads them.
TEST(Protocol, PositionsLeadToTheGameTheirMovesMake) {
    // A drop is written with a capital for either side: T*c3 played by player 2 puts a lower-case
    // t on c3. A Triangle reaching the far rank turns into C, and a captured C enters the hand as
    // a plain t. A Ring's arrival sets the fourth field to its player, and the field keeps that
    // value after the other side's drop.
    const Reached cases[] = {
        {"position startpos", "dsrxh/1t1t1/5/1T1T1/HXRSD 1 - - 1"},
        {"position startpos moves", "dsrxh/1t1t1/5/1T1T1/HXRSD 1 - - 1"},
        {"position startpos moves b2b3", "dsrxh/1t1t1/1T3/3T1/HXRSD 2 - - 2"},
        {"position startpos moves b2b3 b4b3", "dsrxh/3t1/1t3/3T1/HXRSD 1 t - 3"},
        {"position startpos moves b2b3 b4b3 d2d3 T*c3", "dsrxh/3t1/1ttT1/5/HXRSD 1 - - 5"},
        {"position fen 4r/T4/5/5/R4 1 - - 7 moves a4a5", "C3r/5/5/5/R4 2 - - 8"},
        {"position fen 4r/4C/5/5/R4 2 - - 9 moves e5e4", "5/4r/5/5/R4 1 t - 10"},
        {"position fen 4r/R4/5/5/5 1 T - 20 moves a4a5", "R3r/5/5/5/5 2 T 1 21"},
        {"position fen R3r/5/5/5/5 2 t 1 21 moves T*c3", "R3r/5/2t2/5/5 1 - 1 22"},
        {"position   fen\tdsrxh/1t1t1/5/1T1T1/HXRSD  2 - -  9  moves  d4d3 ",
         "dsrxh/1t3/3t1/1T1T1/HXRSD 1 - - 10"},
    };
    for (const Reached& c : cases) {
        const std::vector<std::string> expected = {std::string("info string fen ") + c.fen};
        // Exactly one line is expected, so the position command itself must be silent when it
        // succeeds.
        EXPECT_EQ(Answers(std::string(c.commands) + "\nd\n"), expected) << c.commands;
    }
}

// The line is a std::string because one case holds a zero byte, which would end a C string, and
// others are built to be a million bytes long. The error is a part of the expected answer, not all
// of it.
struct BadLine {
    std::string line;
    const char* error;
};

// Each bad line is answered by one error line, and the game, the level and the seed stay.
TEST(Protocol, BadInputGetsOneErrorLineAndChangesNothing) {
    const std::string position = "position startpos moves b2b3";
    const std::string fen = "dsrxh/1t1t1/1T3/3T1/HXRSD 2 - - 2";
    // The length 10 keeps the zero byte and what follows it: two letters, the zero, "depth", a
    // blank and "1". Unprintable bytes are echoed as question marks and a long word is cut, so an
    // answer stays one readable line. For a bad move, the turn named is that of the move that
    // failed: after b2b3 and d4d3, the drop t*c3 fails at turn 3, and the two good moves before it
    // must not take effect either.
    const BadLine cases[] = {
        {"bogus", "unknown command 'bogus'"},
        {"UCI", "unknown command 'UCI'"},
        {"uci now", "uci takes nothing after it"},
        {"isready 1", "isready takes nothing after it"},
        {"T*c3", "unknown command 'T*c3'"},
        {std::string("go\0depth 1", 10), "unknown command 'go?depth'"},
        {"\x01\x1b[2J", "unknown command '??[2J'"},
        {"position", "position is followed by startpos or fen"},
        {"position b2b3", "position is followed by startpos or fen"},
        {"position startpos b2b3", "after the position comes moves, not 'b2b3'"},
        {"position startpos moves b2b4", "illegal or malformed move 'b2b4' at turn 1"},
        {"position startpos moves b2b3 b2b3", "illegal or malformed move 'b2b3' at turn 2"},
        {"position startpos moves b2b3 T*c3", "illegal or malformed move 'T*c3' at turn 2"},
        {"position startpos moves b2b3 d4d3 t*c3", "illegal or malformed move 't*c3' at turn 3"},
        {"position startpos moves B2B3", "illegal or malformed move 'B2B3' at turn 1"},
        {"position fen 4r/5/5/5/5 1 - - 12 moves a1a2", "illegal or malformed move 'a1a2'"},
        {"position fen", "malformed FEN: a FEN has 5 fields"},
        {"position fen garbage", "malformed FEN: a FEN has 5 fields"},
        {"position fen dsrxh/1t1t1/5/1T1T1/HXRSD 1 - - 1 2", "malformed FEN: a FEN has 5"},
        {"position fen dsrxh/1t1t1/5/1T1T1/HXRSDD 1 - - 1", "malformed FEN: the board needs 5"},
        {"position fen dsrxh/1t1t1/5/1T1T1/HXRSD 1 R - 1", "malformed FEN: R and C never"},
        {"position fen dsrxh/1t1t1/5/1T1T1/HXRSD 1 - - 1 moves zz", "malformed move 'zz'"},
        {"setoption name Level value 9", "Level is a number from 1 to 8, not '9'"},
        {"setoption name Level value 0", "Level is a number from 1 to 8, not '0'"},
        {"setoption name Level value +3", "Level is a number from 1 to 8, not '+3'"},
        {"setoption name Level value 3x", "Level is a number from 1 to 8, not '3x'"},
        {"setoption name Seed value -1", "Seed is a number from 0 to 2147483647, not '-1'"},
        {"setoption name Seed value 2147483648", "Seed is a number from 0 to 2147483647"},
        {"setoption name Seed value 99999999999999999999999", "Seed is a number from 0"},
        {"setoption name Hash value 16", "unknown option 'Hash'"},
        {"setoption name Level", "setoption is written: setoption name NAME value VALUE"},
        {"setoption Level value 3", "setoption is written: setoption name NAME value VALUE"},
        {"go depth 0", "depth takes a number from 1 to 128, not '0'"},
        {"go depth 129", "depth takes a number from 1 to 128, not '129'"},
        {"go movetime -5", "movetime takes a number from 1 to 2147483647, not '-5'"},
        {"go movetime 2147483648", "movetime takes a number from 1 to 2147483647"},
        {"go nodes", "nodes takes a number from 1 to 18446744073709551615, not ''"},
        {"go nodes 0", "nodes takes a number from 1 to 18446744073709551615, not '0'"},
        {"go wtime 1000 btime 1000", "go takes movetime MS, depth D and nodes N, each once, "
                                     "not 'wtime'"},
        {"go depth 3 depth 4", "each once, not 'depth'"},
        {"go infinite", "not 'infinite'"},
        {"perft", "perft takes a depth from 1 to 128"},
        {"perft 0", "perft takes a depth from 1 to 128"},
        {"perft 129", "perft takes a depth from 1 to 128"},
        {"perft 3 4", "perft takes a depth from 1 to 128"},
        {std::string(1 << 20, 'x'), "a line is at most 16384 bytes long"},
        {"position startpos moves " + std::string(1 << 20, ' ') + "b2b3",
         "a line is at most 16384 bytes long"},
        {"unknown" + std::string(100, 'x'),
         "unknown command 'unknownxxxxxxxxxxxxxxxxxxxxxxxxx...'"},
    };
    for (const BadLine& c : cases) {
        // Some cases are a million bytes long, so failure messages show at most the first 60.
        const std::string shown = c.line.substr(0, 60);
        Engine engine(kTableBytes);
        const std::vector<std::string> answers =
            Answers("setoption name Level value 3\n" + position + "\n" + c.line + "\nd\n", engine);
        // The two set-up commands answer nothing, which leaves one line for the bad input and one
        // for d. The assertion also guards the indexing below.
        ASSERT_EQ(answers.size(), 2u) << shown;
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means the line has this prefix. The same test is used further down.
        EXPECT_EQ(answers[0].rfind("info string error: ", 0), 0u) << shown;
        EXPECT_NE(answers[0].find(c.error), std::string::npos) << shown << ": " << answers[0];
        EXPECT_EQ(answers[1], "info string fen " + fen) << shown;
        EXPECT_EQ(engine.Level(), 3) << shown;
    }
}

// "info depth D score cp|win|loss N nodes N nps N pv PLAY...", each play legal where it stands.
void ExpectSearchLines(const std::vector<std::string>& answers, const std::string& position) {
    // Static, so the expression is compiled once for all calls. Only a cp score may carry a minus
    // sign, since win and loss give a count of plies, and pv must be followed by at least one
    // play.
    static const std::regex info(
        "info depth [1-9][0-9]* score (cp -?|win |loss )[0-9]+ nodes [0-9]+ nps [0-9]+ pv( \\S+)+");
    // At least one info line and the bestmove. A failed assertion returns from this helper alone,
    // and the calling test goes on.
    ASSERT_GE(answers.size(), 2u);
    for (std::size_t i = 0; i + 1 < answers.size(); ++i) {
        EXPECT_TRUE(std::regex_match(answers[i], info)) << answers[i];
        const std::size_t pv = answers[i].find(" pv ");
        ASSERT_NE(pv, std::string::npos) << answers[i];
        // Skips the four characters of " pv " and replays the whole variation from the searched
        // position, so the caller must pass the same position command it gave the protocol.
        EXPECT_TRUE(IsLegalLine(position, answers[i].substr(pv + 4))) << answers[i];
    }
    const std::string& last = answers.back();
    ASSERT_EQ(last.rfind("bestmove ", 0), 0u) << last;
    EXPECT_TRUE(IsLegalLine(position, last.substr(9))) << last;
}

TEST(Protocol, GoBeforeAnyPositionSearchesTheStart) {
    const std::vector<std::string> answers = Answers("go depth 2\n");
    ExpectSearchLines(answers, "position startpos");
    EXPECT_EQ(answers.front().rfind("info depth 1 ", 0), 0u);
}

TEST(Protocol, EachLimitEndsASearchWithALegalBestMove) {
    const std::string position = "position startpos moves b2b3 b4b3 d2d3 T*c3";
    // The bare go names no limit and must still come to an end, and the last case gives three
    // limits at once in an order of its own.
    for (const char* go : {"go depth 3", "go nodes 5000", "go movetime 50", "go",
                           "go nodes 100000 depth 2 movetime 5000"}) {
        ExpectSearchLines(Answers("setoption name Level value 2\n" + position + "\n" + go + "\n"),
                          position);
    }
}

TEST(Protocol, ScoresADecidedGameAsAWinOrALossInPlies) {
    // Player 1's Ring takes player 2's.
    std::vector<std::string> answers = Answers("position fen 2r2/2R2/5/5/5 1 - - 10\ngo depth 3\n");
    // front and back are undefined on an empty vector, so a missing answer has to end the test
    // here.
    ASSERT_FALSE(answers.empty());
    EXPECT_NE(answers.front().find(" score win 1 "), std::string::npos) << answers.front();
    EXPECT_EQ(answers.back(), "bestmove c4c5");
    // Player 1's Ring has arrived: any board move of player 2's loses.
    answers = Answers("position fen R3r/5/5/5/5 2 - 1 21\ngo depth 3\n");
    ASSERT_FALSE(answers.empty());
    EXPECT_NE(answers.front().find(" score loss "), std::string::npos) << answers.front();
}

// The seed reaches the engine: the same seed and node limit give the same move, and the weak
// level's mistakes differ from seed to seed.
TEST(Protocol, TheSeedChoosesTheWeakLevelsMistakes) {
    // Eight seeds need not give eight different moves, as several may settle on the same one. Two
    // distinct moves are enough to show that the seed has an effect. The limit is in nodes and not
    // in time, so the speed of the machine does not enter into it.
    std::set<std::string> moves;
    for (int seed = 1; seed <= 8; ++seed) {
        const std::string script = "setoption name Level value 1\nsetoption name Seed value " +
                                   std::to_string(seed) +
                                   "\nposition startpos moves b2b3 b4b3\ngo nodes 2000\n";
        // A copy and not a reference, because the vector it comes from is a temporary that is gone
        // after this statement.
        const std::string best = Answers(script).back();
        EXPECT_EQ(Answers(script).back(), best) << "seed " << seed;
        moves.insert(best);
    }
    EXPECT_GE(moves.size(), 2u);
}

TEST(Protocol, AFinishedGameHasNoBestMove) {
    // One game is over because player 1 has no Ring, the other because it has reached turn 300.
    // Neither may print an info line before its bestmove.
    for (const char* fen : {"4r/5/5/5/5 1 - - 12", "dsrxh/1t1t1/5/1T1T1/HXRSD 2 - - 300"}) {
        const std::vector<std::string> expected = {"bestmove none"};
        EXPECT_EQ(Answers(std::string("position fen ") + fen + "\ngo depth 5\n"), expected) << fen;
    }
}

// Takes the first line written and then no more, as a pipe whose reader has gone.
class FirstLineOnly : public std::streambuf {
    // No buffer is ever set, so each character written comes through here. Returning eof makes the
    // stream set its bad bit, which is how the writer can learn that its reader has gone.
    int_type overflow(int_type c) override {
        if (m_closed) {
            return traits_type::eof();
        }
        // Set after the check above, so the newline itself is still taken. Once true it stays
        // true, since later calls return before this line.
        m_closed = c == '\n';
        return c;
    }
    bool m_closed = false;
};

// A search whose answers no one reads ends, though its own limit is far off.
TEST(Protocol, ASearchNoOneReadsStops) {
    const test::Deadline deadline(30s, "a search with no one reading");
    FirstLineOnly sink;
    std::ostream out(&sink);
    std::istringstream in("go movetime 600000\n");
    Engine engine(kTableBytes);
    const auto started = std::chrono::steady_clock::now();
    // The Protocol is a temporary, destroyed at the end of this statement, so the time measured
    // below includes its shutdown. The input ends right after go, and Run would otherwise wait for
    // a search of ten minutes.
    Protocol(engine, out, "1").Run(in);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);
    // The stream has failed, which shows that the search did try to write past its first line.
    EXPECT_FALSE(out);
}

// A protocol driven a line at a time, as a host drives it while the search thinks.
class Running : public ::testing::Test {
protected:
    // Handle returns from go while the search may still be writing, so the tests read the output
    // only after stop, quit or ucinewgame has returned.
    std::vector<std::string> Lines() const { return LinesOf(m_out.str()); }

    // The order matters: the protocol refers to the engine and the stream, so it is built after
    // them and destroyed before them.
    Engine m_engine{kTableBytes};
    std::ostringstream m_out;
    Protocol m_protocol{m_engine, m_out, "1"};
};

TEST_F(Running, StopEndsALongSearchAtOnceAndIsReadyIsAnsweredMeanwhile) {
    const test::Deadline deadline(30s, "a stopped search");
    ASSERT_TRUE(m_protocol.Handle("go movetime 600000"));
    // Gives the search time to get under way and report a depth, as ExpectSearchLines wants at
    // least one info line before the bestmove.
    std::this_thread::sleep_for(200ms);
    ASSERT_TRUE(m_protocol.Handle("isready"));
    const auto asked = std::chrono::steady_clock::now();
    ASSERT_TRUE(m_protocol.Handle("stop"));
    EXPECT_LT(std::chrono::steady_clock::now() - asked, kPrompt);
    std::vector<std::string> lines = Lines();
    const auto ready = std::find(lines.begin(), lines.end(), "readyok");
    // Something must follow readyok. With an info line, readyok and bestmove, its index is 1 and 2
    // < 3 holds. If readyok is absent, find gives the end and the test fails too, which keeps the
    // erase below from being handed the end iterator.
    ASSERT_LT(ready - lines.begin() + 1, std::ssize(lines)) << "readyok is not before bestmove";
    // ExpectSearchLines accepts nothing but info lines before the bestmove, so the readyok is
    // taken out first.
    lines.erase(ready);
    ExpectSearchLines(lines, "position startpos");
    // A stop with no search running is no error and does not reach the next search, which
    // ucinewgame waits for.
    ASSERT_TRUE(m_protocol.Handle("stop"));
    ASSERT_TRUE(m_protocol.Handle("go depth 3"));
    ASSERT_TRUE(m_protocol.Handle("ucinewgame"));
    EXPECT_NE(m_out.str().find("\ninfo depth 3 "), std::string::npos) << m_out.str();
    EXPECT_EQ(m_out.str().find("error"), std::string::npos) << m_out.str();
}

TEST_F(Running, QuitEndsALongSearchAtOnceWithItsBestMove) {
    const test::Deadline deadline(30s, "a search ended by quit");
    // The greatest depth go accepts, so that quit and not the limit is what ends the search.
    ASSERT_TRUE(m_protocol.Handle("go depth 128"));
    std::this_thread::sleep_for(100ms);
    const auto asked = std::chrono::steady_clock::now();
    // False tells the caller to read no further, where the other commands handled here return
    // true.
    EXPECT_FALSE(m_protocol.Handle("quit"));
    EXPECT_LT(std::chrono::steady_clock::now() - asked, kPrompt);
    ExpectSearchLines(Lines(), "position startpos");
}

// A script's commands follow each other: the end of input waits for the search it started,
// and so does a command that changes what the search uses.
TEST(Protocol, CommandsAfterASearchWaitForItsEnd) {
    // Made here and not inside Answers, so that its level can be read once the script is done.
    Engine engine(kTableBytes);
    const std::vector<std::string> answers =
        Answers("go depth 3\nsetoption name Level value 1\ngo depth 2\n", engine);
    EXPECT_EQ(engine.Level(), 1);
    // Each search reached its depth before its best move.
    std::vector<std::string> lastDepths;
    // Holds the depth of the latest info line, cut before " score", until a bestmove closes the
    // search. Had setoption or the second go broken off the first search, its entry could be lower
    // than "info depth 3".
    std::string depth;
    for (const std::string& line : answers) {
        if (line.rfind("info depth ", 0) == 0) {
            depth = line.substr(0, line.find(" score"));
        } else if (line.rfind("bestmove ", 0) == 0) {
            lastDepths.push_back(depth);
        }
    }
    const std::vector<std::string> expected = {"info depth 3", "info depth 2"};
    EXPECT_EQ(lastDepths, expected);
    EXPECT_EQ(answers.back().rfind("bestmove ", 0), 0u);
}

} // namespace
} // namespace tesu::engine
