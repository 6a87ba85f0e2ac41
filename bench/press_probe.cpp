// Press-to-pixels on the X server: the time from a left press made with XTEST to the first
// changed pixel of the square it changes, read back from the server. For tesu the press is
// the one that completes a board move, whose piece then shows on its destination; the Horses
// of both sides jump out and back, so that every fourth move restores the initial position.
// For the baseline, a widget that fills an 80 x 80 square on a press, the press lands on the
// same places; the same widget is measured once more filling also the three other places a
// completed move redraws. Rounds alternate the programs, each started afresh.
// Usage: press_probe DISPLAY ROUNDS MOVES PROGRAM BASELINE

#include "x_pointer.h"

namespace tesu::probe {
namespace {

std::vector<double> MeasureTesu(const std::string& program, const std::string& display,
                                ScreenWatch& screen, int moves) {
    WaitForEmptyScreen(screen);
    const Started started(program, display);
    Pointer pointer(screen, WaitForField(screen, started));
    std::vector<double> times;
    for (int i = 0; i < moves; ++i) {
        const Move& move = kHorseCycle[i % 4];
        pointer.PressUntilFramed(move.from);
        times.push_back(pointer.PressUntilChanged(move.to, move.to));
    }
    return times;
}

std::vector<double> MeasureBaseline(const std::string& program, const char* argument,
                                    const std::string& display, ScreenWatch& screen, int presses) {
    WaitForEmptyScreen(screen);
    const Started started(program, display, argument);
    Pointer pointer(screen, WaitForField(screen, started));
    std::vector<double> times;
    for (int i = 0; i < presses; ++i) {
        const XPoint square = kHorseCycle[i % 4].to;
        times.push_back(pointer.PressUntilChanged(square, square));
    }
    return times;
}

} // namespace
} // namespace tesu::probe

int main(int argc, char** argv) {
    using namespace tesu::probe;
    if (argc != 6) {
        std::fprintf(stderr, "usage: press_probe DISPLAY ROUNDS MOVES PROGRAM BASELINE\n");
        return 2;
    }
    const std::string display = argv[1];
    const int rounds = std::atoi(argv[2]);
    const int moves = std::atoi(argv[3]);
    const std::string program = std::filesystem::absolute(argv[4]).string();
    const std::string baseline = std::filesystem::absolute(argv[5]).string();
    // Every fourth move restores the position; the turn counter stays far from the draw.
    if (rounds < 1 || moves < 1 || moves > 200)
        Fail("press_probe: ROUNDS must be at least 1 and MOVES from 1 to 200");
    ScreenWatch screen(display.c_str());
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(screen.Connection(), &event, &error, &major, &minor))
        Fail("press_probe: the X server has no XTEST");

    // The baseline twice: filling one square, and filling the four places a move redraws.
    std::vector<double> times[3];
    std::printf("%-6s %12s %12s %7s %12s %7s\n", "round", "tesu ms", "square ms", "ratio",
                "places ms", "ratio");
    for (int round = 1; round <= rounds; ++round) {
        const double a = Median(MeasureTesu(program, display, screen, moves));
        const double b = Median(MeasureBaseline(baseline, nullptr, display, screen, moves));
        const double c = Median(MeasureBaseline(baseline, "places", display, screen, moves));
        times[0].push_back(a);
        times[1].push_back(b);
        times[2].push_back(c);
        std::printf("%-6d %12.3f %12.3f %7.2f %12.3f %7.2f\n", round, a, b, a / b, c, a / c);
    }
    const double a = Median(times[0]);
    const double b = Median(times[1]);
    const double c = Median(times[2]);
    std::printf("%-6s %12.3f %12.3f %7.2f %12.3f %7.2f\n", "median", a, b, a / b, c, a / c);
    return 0;
}
