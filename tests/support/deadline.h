#pragma once

// A deadline for code that might hang: when it has not finished in time, the test program
// says what did not finish and ends with a failure, instead of waiting for ever.

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace tesu::test {

class Deadline {
public:
    Deadline(std::chrono::seconds limit, std::string what)
        : m_watch([this, limit, what = std::move(what)] {
              std::unique_lock lock(m_mutex);
              if (!m_done.wait_for(lock, limit, [this] { return m_finished; })) {
                  // On standard output, as standard error may be captured by the test.
                  std::fprintf(stdout, "Deadline of %lld s passed: %s did not finish\n",
                               static_cast<long long>(limit.count()), what.c_str());
                  std::fflush(stdout);
                  std::_Exit(EXIT_FAILURE);
              }
          }) {}
    ~Deadline() {
        {
            const std::lock_guard lock(m_mutex);
            m_finished = true;
        }
        m_done.notify_one();
        m_watch.join();
    }
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_finished = false;
    std::thread m_watch;
};

} // namespace tesu::test
