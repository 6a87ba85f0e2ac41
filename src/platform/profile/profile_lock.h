#pragma once

// The lock that lets one TESU at a time write the profile: flock on one regular file beside
// it. The file is opened without blocking and checked on its descriptor; nothing is read
// from it and it is never removed, so no helper file is needed and a process that ends, in
// whatever way, leaves no lock behind.

#include "platform/files/file_descriptor.h"

#include <QByteArray>
#include <chrono>

namespace tesu {

class ProfileLock {
public:
    enum class State {
        kHeld,
        kBusy,        // another process held it all the time allowed
        kNotRegular,  // something other than a regular file stands at its place
        kCannotCreate // the folder takes no lock file
    };

    // Takes the lock named name in the open folder, trying again after pauses that grow to
    // 50 ms, until wait has passed.
    ProfileLock(int folder, const QByteArray& name, std::chrono::milliseconds wait);

    State GetState() const { return m_state; }

private:
    FileDescriptor m_fd;
    State m_state = State::kCannotCreate;
};

} // namespace tesu
