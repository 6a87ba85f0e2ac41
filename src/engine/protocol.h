#pragma once

// The text protocol of the computer player, of the UCI family: commands in lines, answers in
// lines. A search runs on a thread of its own, so that stop, isready and quit are read while
// it thinks; a command that changes what the search uses (go, setoption, ucinewgame) first
// waits for it to end. A line that is no command gets one "info string error: ..." line and
// changes nothing.

#include "engine/command.h"
#include "engine/fen.h"
#include "engine/search.h"

#include <atomic>
#include <iosfwd>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace tesu::engine {

class Protocol {
public:
    // Answers go to `out`, a line at a time; `version` is the one "uci" names.
    Protocol(Engine& engine, std::ostream& out, std::string_view version);
    // Stops a running search, whose bestmove is still written.
    ~Protocol();
    Protocol(const Protocol&) = delete;
    Protocol& operator=(const Protocol&) = delete;

    // Carries out one line, without its newline; false once the line was quit.
    bool Handle(std::string_view line);
    // Carries out the lines of `in` until quit, the end of input or the failure of the output.
    // At the end of input a running search goes on to its own limits and writes its bestmove.
    void Run(std::istream& in);

private:
    void Carry(const Command& command);
    void Go(const SearchLimits& limits);
    void Perft(int depth);
    void Search(Game game, SearchLimits limits);
    // Waits for a running search to end by its own limits, or stops it first.
    void WaitForSearch();
    void StopSearch();

    friend class InfoWriter;
    // False when the output takes no more lines.
    bool Write(std::string_view line);
    void WriteError(std::string_view error);

    Engine& m_engine;
    std::ostream& m_out;
    std::string m_version;
    Game m_game;
    std::thread m_search;
    // Held while a line is written.
    std::mutex m_outMutex;
    // Held while a stop is asked for and while the search marks its end: a stop asked for
    // after the search has ended would end the next one at once.
    std::mutex m_stopMutex;
    bool m_searching = false; // from go until the search returns
    // Set once a line could not be written, read by the thread that reads the input.
    std::atomic<bool> m_outputGone = false;
};

} // namespace tesu::engine
