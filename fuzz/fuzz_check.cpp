/*
 * Duplicates stderr before the target's set-up runs, then writes any failed check to that copy and
 * aborts.
 */
#include "fuzz_check.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace tesu {

namespace {

// Stays the original stderr when dup fails, so reports still have a destination.
int g_reportFd = STDERR_FILENO;

void KeepFailureReportStream() {
    if (const int fd = ::dup(STDERR_FILENO); fd >= 0)
        g_reportFd = fd;
}

} // namespace

void FailCheck(const char* what) {
    ::dprintf(g_reportFd, "fuzz check failed: %s\n", what);
    std::abort();
}

} // namespace tesu

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tesu::KeepFailureReportStream();
    tesu::PrepareTarget();
    return 0;
}
