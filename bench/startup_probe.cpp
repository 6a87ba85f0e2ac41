// Start-up to the first painted frame, and resident memory after it, of a program against a
// baseline, on an X server of their own. Rounds alternate the two programs; each round starts
// the program with a fresh configuration folder, watches the screen until a row of the field
// green at least as wide as the game view appears, reads the program's VmRSS and kills it.
// Usage: startup_probe DISPLAY ROUNDS PROGRAM BASELINE

#include "x_screen.h"

#include <fstream>

namespace tesu::probe {
namespace {

struct Sample {
    double milliseconds;
    long rssKiB;
};

long ResidentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    Fail("startup_probe: no VmRSS for process " + std::to_string(pid));
}

Sample Measure(const std::string& program, const std::string& display, ScreenWatch& screen) {
    WaitForEmptyScreen(screen);
    const Started started(program, display);
    const auto start = Clock::now();
    WaitForField(screen, started);
    const std::chrono::duration<double, std::milli> elapsed = Clock::now() - start;
    return Sample{elapsed.count(), ResidentKiB(started.Pid())};
}

} // namespace
} // namespace tesu::probe

int main(int argc, char** argv) {
    using namespace tesu::probe;
    if (argc != 5) {
        std::fprintf(stderr, "usage: startup_probe DISPLAY ROUNDS PROGRAM BASELINE\n");
        return 2;
    }
    const std::string display = argv[1];
    const int rounds = std::atoi(argv[2]);
    // Each program runs in its own fresh folder.
    const std::string program = std::filesystem::absolute(argv[3]).string();
    const std::string baseline = std::filesystem::absolute(argv[4]).string();
    if (rounds < 1)
        Fail("startup_probe: ROUNDS must be at least 1");
    ScreenWatch screen(display.c_str());

    // The first start of each reads its libraries from disk; later ones find them cached.
    Measure(program, display, screen);
    Measure(baseline, display, screen);

    std::vector<double> times[3];
    std::vector<double> memory[3];
    const std::string programName = std::filesystem::path(program).filename().string();
    const std::string baselineName = std::filesystem::path(baseline).filename().string();
    std::printf("%-6s %16s %16s %7s %16s %16s %7s\n", "round", (programName + " ms").c_str(),
                (baselineName + " ms").c_str(), "ratio", (programName + " KiB").c_str(),
                (baselineName + " KiB").c_str(), "ratio");
    for (int round = 1; round <= rounds; ++round) {
        const Sample a = Measure(program, display, screen);
        const Sample b = Measure(baseline, display, screen);
        const double pair[3] = {a.milliseconds, b.milliseconds, a.milliseconds / b.milliseconds};
        const double rss[3] = {static_cast<double>(a.rssKiB), static_cast<double>(b.rssKiB),
                               static_cast<double>(a.rssKiB) / static_cast<double>(b.rssKiB)};
        for (int i = 0; i < 3; ++i) {
            times[i].push_back(pair[i]);
            memory[i].push_back(rss[i]);
        }
        std::printf("%-6d %16.1f %16.1f %7.2f %16ld %16ld %7.2f\n", round, pair[0], pair[1],
                    pair[2], a.rssKiB, b.rssKiB, rss[2]);
    }
    std::printf("%-6s %16.1f %16.1f %7.2f %16.0f %16.0f %7.2f\n", "median", Median(times[0]),
                Median(times[1]), Median(times[2]), Median(memory[0]), Median(memory[1]),
                Median(memory[2]));
    return 0;
}
