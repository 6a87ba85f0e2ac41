#include "view/computer_search.h"

#include <random>

namespace tesu {

void ComputerSearch::Start(const Position& position, const TurnState& state,
                           std::function<void(const engine::SearchResult&)> done) {
    Stop();
    if (m_engine == nullptr) {
        m_engine = std::make_unique<engine::Engine>();
        m_engine->SetLevel(m_level);
        // The weaker levels' mistakes differ from game to game.
        m_engine->SetSeed(std::random_device{}());
        m_mailbox = std::make_unique<CUiMailbox>();
    }
    m_done = std::move(done);
    const unsigned generation = ++m_generation;
    const engine::SearchLimits limits = m_engine->LevelLimits();
    m_worker = std::thread([this, position, state, limits, generation] {
        const engine::SearchResult result = m_engine->Search(position, state, limits);
        m_mailbox->Post([this, generation, result] { Finish(generation, result); });
    });
}

void ComputerSearch::Finish(unsigned generation, const engine::SearchResult& result) {
    if (generation != m_generation || !m_worker.joinable())
        return;
    m_worker.join();
    const std::function<void(const engine::SearchResult&)> done = std::move(m_done);
    m_done = nullptr;
    if (done)
        done(result);
}

void ComputerSearch::Stop() {
    if (!m_worker.joinable())
        return;
    ++m_generation;
    m_done = nullptr;
    m_engine->Stop();
    m_worker.join();
    // A stop that came after the search had answered would end the next search at once; a
    // search of a finished game returns at once and forgets it.
    TurnState over;
    over.m_gameOver = 1;
    m_engine->Search(Position{}, over, {});
}

void ComputerSearch::NewGame() {
    Stop();
    if (m_engine != nullptr)
        m_engine->NewGame();
}

} // namespace tesu
