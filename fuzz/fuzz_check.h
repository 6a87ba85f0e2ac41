#pragma once

// The fuzz targets' own checks. A failed one is reported on a copy of stderr taken at start-up,
// so that it is seen even when libFuzzer closes stderr (-close_fd_mask=2) to silence what the
// code under test prints, and then aborts, which libFuzzer records as a crash.

namespace tesu {

void KeepFailureReportStream();
[[noreturn]] void FailCheck(const char* what);

inline void Require(bool ok, const char* what) {
    if (!ok)
        FailCheck(what);
}

} // namespace tesu
