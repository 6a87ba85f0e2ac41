// Instructions of the whole process for one user action, against a baseline, on an X server of
// their own: each program runs under callgrind (bench/callgrind_start) with a fresh
// configuration folder; once its field shows, its counts are zeroed (callgrind_control), the
// action is made COUNT times with XTEST input, each waited for, and the counts are dumped and
// divided by COUNT. Idle waiting costs next to nothing, so the figure stays on a busy machine.
// Actions:
//   move  a completed board move of TESU, the Horses of both sides jumping out and back, two
//         presses each; the baseline (bench/press_widget) receives the same two presses
//   heard the same move of TESU with its accessibility on (QT_LINUX_ACCESSIBILITY_ALWAYS_ON),
//         as a listening screen reader has it, against the same move with it off: run on a
//         session bus where a client listens to the accessibility bus's events
//         (bench/listener.py), and with BASELINE the same TESU
//   menu  the first menu opened with a click on its title and closed with Escape
//   size  the top-level window made 40 pixels wider, then back
// Usage: action_instructions DISPLAY CALLGRIND_START move|heard|menu|size COUNT PROGRAM BASELINE

#include "callgrind_counts.h"
#include "x_pointer.h"

#include <X11/keysym.h>

namespace tesu::probe {
namespace {

// Callgrind makes a program some fifty times slower.
constexpr auto kGiveUpUnderCallgrind = std::chrono::seconds(300);
// What a menu or a resize changes takes a while to show under callgrind; the wait costs
// nothing countable.
constexpr auto kSettle = std::chrono::milliseconds(2500);

void Control(const char* command, pid_t pid) {
    const std::string line = std::string("callgrind_control ") + command + " " +
                             std::to_string(pid) + " >/dev/null 2>&1";
    if (std::system(line.c_str()) != 0)
        Fail("action_instructions: " + line + " failed");
}

void Key(Display* display, KeySym symbol, bool press) {
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, symbol), press ? True : False,
                      CurrentTime);
    XSync(display, False);
}

// The top-level window that holds the point, as the root's child.
Window TopLevelAt(Display* display, XPoint point) {
    Window root = DefaultRootWindow(display);
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(display, root, &root, &parent, &children, &count) == 0)
        Fail("action_instructions: cannot list the windows");
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes a;
        if (XGetWindowAttributes(display, children[i], &a) != 0 && a.map_state == IsViewable &&
            point.x >= a.x && point.x < a.x + a.width && point.y >= a.y && point.y < a.y + a.height)
            found = children[i]; // the last is the topmost
    }
    XFree(children);
    if (found == 0)
        Fail("action_instructions: no window holds the field");
    return found;
}

void Act(const std::string& action, ScreenWatch& screen, XPoint field, int round, bool tesu) {
    Display* display = screen.Connection();
    if (action == "move" || action == "heard") {
        Pointer pointer(screen, field);
        const Move& move = kHorseCycle[round % 4];
        if (tesu)
            pointer.PressUntilFramed(move.from);
        else
            pointer.PressUntilChanged(move.from, move.from);
        pointer.PressUntilChanged(move.to, move.to);
    } else if (action == "menu") {
        XWindowAttributes a;
        XGetWindowAttributes(display, TopLevelAt(display, field), &a);
        XTestFakeMotionEvent(display, -1, a.x + 30, a.y + 10, CurrentTime);
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
        XSync(display, False);
        std::this_thread::sleep_for(kSettle);
        Key(display, XK_Escape, true);
        Key(display, XK_Escape, false);
        std::this_thread::sleep_for(kSettle);
    } else {
        const Window window = TopLevelAt(display, field);
        XWindowAttributes a;
        XGetWindowAttributes(display, window, &a);
        for (const int width : {a.width + 40, a.width}) {
            XResizeWindow(display, window, static_cast<unsigned>(width),
                          static_cast<unsigned>(a.height));
            XSync(display, False);
            std::this_thread::sleep_for(kSettle);
        }
    }
}

long long Count(const std::string& start, const std::string& program, const std::string& action,
                int count, const std::string& display, ScreenWatch& screen,
                const std::string& profile, bool tesu) {
    WaitForEmptyScreen(screen);
    setenv("CALLGRIND_OUT", profile.c_str(), 1);
    const Started started(start, display, program.c_str());
    const auto deadline = Clock::now() + kGiveUpUnderCallgrind;
    std::optional<XPoint> field;
    while (!(field = screen.FindField())) {
        if (started.HasEnded())
            Fail(program + " ended before it painted");
        if (Clock::now() > deadline)
            Fail(program + " painted no field green under callgrind within 300 s");
        std::this_thread::sleep_for(kPollInterval);
    }
    std::this_thread::sleep_for(kSettle);
    Control("--zero", started.Pid());
    for (int round = 0; round < count; ++round)
        Act(action, screen, *field, round, tesu);
    Control("--dump", started.Pid());
    const std::string dumped = profile + ".1";
    const long long total = CallgrindCount(dumped, "totals:");
    std::filesystem::remove(dumped);
    return total / count;
}

} // namespace
} // namespace tesu::probe

int main(int argc, char** argv) {
    using namespace tesu::probe;
    if (argc != 7) {
        std::fprintf(stderr, "usage: action_instructions DISPLAY CALLGRIND_START "
                             "move|heard|menu|size COUNT PROGRAM BASELINE\n");
        return 2;
    }
    const std::string display = argv[1];
    const std::string start = std::filesystem::absolute(argv[2]).string();
    const std::string action = argv[3];
    const int count = std::atoi(argv[4]);
    if (action != "move" && action != "heard" && action != "menu" && action != "size")
        Fail("action_instructions: the action is move, heard, menu or size");
    if (count < 1 || count > 100)
        Fail("action_instructions: COUNT must be from 1 to 100");
    const std::string program = std::filesystem::absolute(argv[5]).string();
    const std::string baseline = std::filesystem::absolute(argv[6]).string();
    ScreenWatch screen(display.c_str());
    // The first XTEST key on a server moves the core keyboard to the XTEST device, whose new
    // keyboard map the client then listening compiles anew: some 450,000 instructions that
    // would fall on whichever program is measured first. Pressed here, with no client yet, it
    // falls on neither.
    Key(screen.Connection(), XK_Shift_L, true);
    Key(screen.Connection(), XK_Shift_L, false);
    const std::string profile = std::filesystem::temp_directory_path().string() +
                                "/action_instructions." + std::to_string(getpid());
    const bool heard = action == "heard";
    if (heard)
        setenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1", 1);
    const long long a = Count(start, program, action, count, display, screen, profile + ".a", true);
    unsetenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON");
    const long long b =
        Count(start, baseline, action, count, display, screen, profile + ".b", heard);
    std::filesystem::remove(profile + ".a");
    std::filesystem::remove(profile + ".b");
    std::printf("instructions per %s: %lld %lld %.3f\n", action.c_str(), a, b,
                static_cast<double>(a) / static_cast<double>(b));
    return 0;
}
