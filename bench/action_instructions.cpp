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
// and, with TESU's mouse as the baseline (BASELINE is then TESU too):
//   keys    the same board moves made with the keys: the arrows to the piece, Return, the
//           arrows to its destination, Return; against the mouse's moves
//   arrow   one arrow key moving the shown keyboard cursor to the next cell; against a
//           mouse move
//   return  the Return that completes a board move, counted from the moment the destination
//           is under the cursor; against the click that completes the same move
// Usage: action_instructions DISPLAY CALLGRIND_START ACTION COUNT PROGRAM BASELINE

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

// A key pressed and released with XTEST, waited for until the square shows a change.
void KeyUntilChanged(ScreenWatch& screen, Pointer& pointer, KeySym symbol, XPoint watched) {
    const std::vector<unsigned long> before = pointer.Square(watched);
    Key(screen.Connection(), symbol, true);
    Key(screen.Connection(), symbol, false);
    const auto pressed = Clock::now();
    while (pointer.Square(watched) == before) {
        if (Clock::now() - pressed > kGiveUpUnderCallgrind)
            Fail("action_instructions: a key changed nothing on the screen");
    }
}

// The cells as the arrows walk them: file 0 at the right, rank 0 at the top.
struct CellAt {
    int file;
    int rank;
};
constexpr CellAt kKeyCycle[][2] = {
    {{4, 4}, {3, 2}}, {{0, 0}, {1, 2}}, {{3, 2}, {4, 4}}, {{1, 2}, {0, 0}}};

// Walks the shown keyboard cursor from one cell to another, one waited-for arrow at a time.
void WalkCursor(ScreenWatch& screen, Pointer& pointer, CellAt& at, CellAt to) {
    while (at.file != to.file || at.rank != to.rank) {
        KeySym arrow = XK_Up;
        if (at.file < to.file) {
            arrow = XK_Left;
            ++at.file;
        } else if (at.file > to.file) {
            arrow = XK_Right;
            --at.file;
        } else if (at.rank < to.rank) {
            arrow = XK_Down;
            ++at.rank;
        } else {
            --at.rank;
        }
        KeyUntilChanged(screen, pointer, arrow, Cell(at.file, at.rank));
    }
}

// Where the keyboard cursor is, once shown: the first arrow shows it on player 1's Ring.
CellAt g_cursor{2, 4};

// Gives the top-level window that holds the view the keyboard focus, as a window manager
// would, and shows the keyboard cursor with a first arrow.
void PrepareKeys(ScreenWatch& screen, XPoint field) {
    Display* display = screen.Connection();
    XSetInputFocus(display, TopLevelAt(display, field), RevertToPointerRoot, CurrentTime);
    XSync(display, False);
    std::this_thread::sleep_for(kSettle);
    Pointer pointer(screen, field);
    KeyUntilChanged(screen, pointer, XK_Up, Cell(2, 4));
    std::this_thread::sleep_for(kSettle);
}

// Whether the action counts only part of each round, zeroed and dumped around it.
bool CountsPart(const std::string& action) {
    return action == "return" || action == "click";
}

void Act(const std::string& action, ScreenWatch& screen, XPoint field, int round, bool tesu,
         pid_t pid) {
    Display* display = screen.Connection();
    if (action == "move" || action == "click" || action == "heard") {
        Pointer pointer(screen, field);
        const Move& move = kHorseCycle[round % 4];
        if (tesu)
            pointer.PressUntilFramed(move.from);
        else
            pointer.PressUntilChanged(move.from, move.from);
        if (action == "click") {
            std::this_thread::sleep_for(kSettle);
            Control("--zero", pid);
        }
        pointer.PressUntilChanged(move.to, move.to);
        if (action == "click") {
            std::this_thread::sleep_for(kSettle);
            Control("--dump", pid);
        }
    } else if (action == "keys" || action == "return") {
        Pointer pointer(screen, field);
        const auto [from, to] = kKeyCycle[round % 4];
        WalkCursor(screen, pointer, g_cursor, from);
        const XPoint square = Cell(from.file, from.rank);
        KeyUntilChanged(screen, pointer, XK_Return, {static_cast<short>(square.x - 2), square.y});
        WalkCursor(screen, pointer, g_cursor, to);
        if (action == "return") {
            std::this_thread::sleep_for(kSettle);
            Control("--zero", pid);
        }
        // The piece arriving changes the destination's middle, where the cursor never shows.
        const XPoint middle = Cell(to.file, to.rank);
        KeyUntilChanged(screen, pointer, XK_Return,
                        {static_cast<short>(middle.x + 20), static_cast<short>(middle.y + 20)});
        if (action == "return") {
            std::this_thread::sleep_for(kSettle);
            Control("--dump", pid);
        }
    } else if (action == "arrow") {
        Pointer pointer(screen, field);
        const CellAt to{round % 2 == 0 ? 3 : 2, 4};
        WalkCursor(screen, pointer, g_cursor, to);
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
    const bool keys = action == "keys" || action == "return" || action == "arrow";
    if (keys) {
        // The pointer rests over the view before the cursor shows, and stays there.
        XTestFakeMotionEvent(screen.Connection(), -1, field->x + 500, field->y + 470, CurrentTime);
        XSync(screen.Connection(), False);
        g_cursor = {2, 4};
        PrepareKeys(screen, *field);
    }
    const bool part = CountsPart(action);
    if (!part)
        Control("--zero", started.Pid());
    for (int round = 0; round < count; ++round)
        Act(action, screen, *field, round, tesu, started.Pid());
    if (!part)
        Control("--dump", started.Pid());
    long long total = 0;
    for (int dump = 1; dump <= (part ? count : 1); ++dump) {
        const std::string dumped = profile + "." + std::to_string(dump);
        total += CallgrindCount(dumped, "totals:");
        std::filesystem::remove(dumped);
    }
    return total / count;
}

} // namespace
} // namespace tesu::probe

int main(int argc, char** argv) {
    using namespace tesu::probe;
    if (argc != 7) {
        std::fprintf(stderr, "usage: action_instructions DISPLAY CALLGRIND_START "
                             "move|heard|menu|size|keys|arrow|return COUNT PROGRAM BASELINE\n");
        return 2;
    }
    const std::string display = argv[1];
    const std::string start = std::filesystem::absolute(argv[2]).string();
    const std::string action = argv[3];
    const int count = std::atoi(argv[4]);
    // The keyboard's actions are measured against the mouse's in the same program.
    const std::string against = action == "keys" || action == "arrow" ? "move"
                                : action == "return"                  ? "click"
                                                                      : action;
    if (against != "move" && against != "click" && against != "heard" && against != "menu" &&
        against != "size")
        Fail("action_instructions: the action is move, heard, menu, size, keys, arrow or return");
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
    // The keys and a listened move are measured against TESU itself.
    const bool baselineIsTesu = against != action || heard;
    const long long b =
        Count(start, baseline, against, count, display, screen, profile + ".b", baselineIsTesu);
    std::filesystem::remove(profile + ".a");
    std::filesystem::remove(profile + ".b");
    std::printf("instructions per %s: %lld %lld %.3f\n", action.c_str(), a, b,
                static_cast<double>(a) / static_cast<double>(b));
    return 0;
}
