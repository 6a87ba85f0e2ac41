// Instructions from the start of a program to its first painted frame, against a baseline, on
// an X server of their own: each runs once under callgrind (bench/callgrind_start) with a fresh
// configuration folder, and as soon as its field shows the count of its whole process so far,
// the dynamic linker and Qt's start included, is dumped and read; then it is ended with
// SIGTERM. How each program ends is not counted: TESU's orderly end writes its settings, the
// bare window dies of the signal. Unlike a time, the count stays the same on a busy machine.
// Usage: startup_instructions DISPLAY CALLGRIND_START PROGRAM BASELINE

#include "callgrind_counts.h"
#include "x_screen.h"

namespace tesu::probe {
namespace {

// Callgrind makes a start some fifty times slower.
constexpr auto kGiveUpUnderCallgrind = std::chrono::seconds(300);

long long Count(const std::string& start, const std::string& program, const std::string& display,
                ScreenWatch& screen, const std::string& profile) {
    WaitForEmptyScreen(screen);
    setenv("CALLGRIND_OUT", profile.c_str(), 1);
    const Started started(start, display, program.c_str());
    const auto deadline = Clock::now() + kGiveUpUnderCallgrind;
    while (!screen.FindField()) {
        if (started.HasEnded())
            Fail(program + " ended before it painted");
        if (Clock::now() > deadline)
            Fail(program + " painted no field green under callgrind within 300 s");
        std::this_thread::sleep_for(kPollInterval);
    }
    // The first dump holds everything up to now.
    Control("--dump=first-frame", started.Pid());
    const long long count = CallgrindCount(profile + ".1", "totals:");
    kill(started.Pid(), SIGTERM);
    while (!started.HasEnded()) {
        if (Clock::now() > deadline)
            Fail(program + " did not end on SIGTERM under callgrind within 300 s");
        std::this_thread::sleep_for(kPollInterval);
    }
    std::filesystem::remove(profile + ".1");
    return count;
}

} // namespace
} // namespace tesu::probe

int main(int argc, char** argv) {
    using namespace tesu::probe;
    if (argc != 5) {
        std::fprintf(stderr,
                     "usage: startup_instructions DISPLAY CALLGRIND_START PROGRAM BASELINE\n");
        return 2;
    }
    const std::string display = argv[1];
    const std::string start = std::filesystem::absolute(argv[2]).string();
    const std::string program = std::filesystem::absolute(argv[3]).string();
    const std::string baseline = std::filesystem::absolute(argv[4]).string();
    const std::string folder = std::filesystem::temp_directory_path().string();
    ScreenWatch screen(display.c_str());
    const std::string profile = folder + "/startup_instructions." + std::to_string(getpid());
    const long long a = Count(start, program, display, screen, profile + ".a");
    const long long b = Count(start, baseline, display, screen, profile + ".b");
    std::filesystem::remove(profile + ".a");
    std::filesystem::remove(profile + ".b");
    std::printf("instructions to the first frame: %lld %lld %.3f\n", a, b,
                static_cast<double>(a) / static_cast<double>(b));
    return 0;
}
