/*
 * Takes an exclusive flock on a file in the constructor, which leaves its outcome in m_state:
 * callers must look at GetState, as a failure shows nowhere else. The descriptor stays open in
 * m_fd only when the lock is held.
 */
#include "platform/profile/profile_lock.h"

#include "platform/files/regular_file.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <utility>

namespace tesu {

ProfileLock::ProfileLock(int folder, const QByteArray& name, std::chrono::milliseconds wait) {
    // O_NOFOLLOW: a link there would make the lock file wherever it points.
    CheckedFile file = OpenCheckedAt(folder, name, O_RDWR | O_CREAT | O_NOFOLLOW, 0600);
    if (file.problem != FileProblem::kNone) {
        m_state =
            file.problem == FileProblem::kNotRegular ? State::kNotRegular : State::kCannotCreate;
        return;
    }
    m_fd = std::move(file.fd);
    const auto until = std::chrono::steady_clock::now() + wait;
    auto pause = std::chrono::milliseconds(1);
    for (;;) {
        if (::flock(m_fd.Get(), LOCK_EX | LOCK_NB) == 0) {
            m_state = State::kHeld;
            return;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            m_fd.Close();
            m_state = State::kCannotCreate;
            return;
        }
        // Looked at only after a try, so even a wait of zero makes one attempt.
        const auto now = std::chrono::steady_clock::now();
        if (now >= until) {
            m_fd.Close();
            m_state = State::kBusy;
            return;
        }
        // Pauses run 1, 2, 4, 8, 16, 32, then 50 ms; the last is cut to end at the deadline, and
        // one more try follows it.
        std::this_thread::sleep_for(
            std::min<std::chrono::steady_clock::duration>(pause, until - now));
        pause = std::min(pause * 2, std::chrono::milliseconds(50));
    }
}

} // namespace tesu
