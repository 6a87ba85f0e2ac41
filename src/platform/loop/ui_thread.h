#pragma once

// Work brought to the user-interface thread: a one-shot timer, and a mailbox that another
// thread posts to. Both run their functions from the event loop, between window messages.

#include <functional>
#include <memory>

class QObject;
class QTimer;

namespace tesu {

// Runs a function once, after a delay; starting it again replaces what was pending.
class CUiTimer {
public:
    CUiTimer();
    ~CUiTimer();
    CUiTimer(const CUiTimer&) = delete;
    CUiTimer& operator=(const CUiTimer&) = delete;

    void Start(int delayMs, std::function<void()> run);
    // What was pending does not run.
    void Stop();
    bool Active() const;

private:
    std::unique_ptr<QTimer> m_timer;
    std::function<void()> m_run;
};

// Made and destroyed on the user-interface thread; Post may be called from any thread, and
// what is posted runs on the user-interface thread unless the mailbox is gone first.
class CUiMailbox {
public:
    CUiMailbox();
    ~CUiMailbox();
    CUiMailbox(const CUiMailbox&) = delete;
    CUiMailbox& operator=(const CUiMailbox&) = delete;

    void Post(std::function<void()> run);

private:
    std::unique_ptr<QObject> m_receiver;
};

} // namespace tesu
