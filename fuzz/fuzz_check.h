#pragma once

// What every fuzz target shares: its set-up and its own checks. A failed check is reported on
// a copy of stderr taken at start-up, so that it is seen even when libFuzzer closes stderr
// (-close_fd_mask=2) to silence what the code under test prints, and then aborts, which
// libFuzzer records as a crash.

namespace tesu {

// What the target makes once, before the first input; each target defines it.
void PrepareTarget();

[[noreturn]] void FailCheck(const char* what);

inline void Require(bool ok, const char* what) {
    if (!ok)
        FailCheck(what);
}

} // namespace tesu
