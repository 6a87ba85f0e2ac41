#pragma once

// The engine's search run on a worker thread of its own, its answer brought back to the
// user-interface thread. The engine, its table and the thread are made with the first
// search, never before.

#include "engine/search.h"
#include "platform/loop/ui_thread.h"

#include <functional>
#include <memory>
#include <thread>

namespace tesu {

class ComputerSearch {
public:
    explicit ComputerSearch(int level) : m_level(level) {}
    ~ComputerSearch() { Stop(); }
    ComputerSearch(const ComputerSearch&) = delete;
    ComputerSearch& operator=(const ComputerSearch&) = delete;

    int Level() const { return m_level; }
    // Searches the game at the level's budget; `done` runs on the user-interface thread with
    // the answer, unless Stop or another Start comes first.
    void Start(const Position& position, const TurnState& state,
               std::function<void(const engine::SearchResult&)> done);
    // Ends a running search within milliseconds; its answer is never given.
    void Stop();
    bool Searching() const { return m_worker.joinable(); }
    // Forgets what earlier searches learnt, for a new game.
    void NewGame();
    // Whether the engine has been made.
    bool EngineMade() const { return m_engine != nullptr; }

private:
    void Finish(unsigned generation, const engine::SearchResult& result);

    int m_level;
    std::unique_ptr<engine::Engine> m_engine;
    std::unique_ptr<CUiMailbox> m_mailbox;
    std::thread m_worker;
    // Counts the searches started and stopped, so that a late answer is recognised.
    unsigned m_generation = 0;
    std::function<void(const engine::SearchResult&)> m_done;
};

} // namespace tesu
