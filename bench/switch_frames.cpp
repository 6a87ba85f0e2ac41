// The frames a person could see while the selection switches between two pieces, on an X
// server of its own: TESU is started, one piece is selected with an XTEST click, then the
// selection is switched to the other piece and back, SWITCHES times in all, while the
// pixels around both pieces and their destinations are read back from the server in a tight
// loop. Every picture read that is neither the one before the switch nor the one after it is
// a frame that shows a step of the switch: a destination blank for a moment, a frame half
// drawn. Two pairs are switched, each for half of the switches: the Ring and the Star of
// player 1, which share the destination in front of the Ring, and player 1's two Triangles.
// Usage: switch_frames DISPLAY SWITCHES PROGRAM

#include "x_pointer.h"

namespace tesu::probe {
namespace {

struct Pair {
    const char* name;
    XPoint first;
    XPoint second;
    // The cells both pieces and their destinations lie in, as view coordinates.
    int left, top, right, bottom;
};

// The selection frames and the destination frames lie 3 pixels around the image squares.
constexpr int kAround = 4;

const Pair kPairs[] = {
    // The Star reaches from file 4 rank 3 to file 0 rank 1.
    {"the Ring and the Star, sharing a destination", Cell(2, 4), Cell(3, 4), 286 - kAround,
     98 - kAround, 646 + 80 + kAround, 368 + 80 + kAround},
    {"the two Triangles", Cell(1, 3), Cell(3, 3), 376 - kAround, 188 - kAround, 556 + 80 + kAround,
     278 + 80 + kAround},
};

struct Seen {
    long reads = 0;
    long between = 0;
};

// The area's bytes as the server holds them now: compared whole, not pixel by pixel, so that a
// read takes little more than the server's copy.
std::vector<char> Read(ScreenWatch& screen, XPoint view, const Pair& pair) {
    Display* display = screen.Connection();
    XImage* image = XGetImage(display, DefaultRootWindow(display), view.x + pair.left,
                              view.y + pair.top, static_cast<unsigned>(pair.right - pair.left),
                              static_cast<unsigned>(pair.bottom - pair.top), AllPlanes, ZPixmap);
    if (image == nullptr)
        Fail("switch_frames: cannot read the screen");
    std::vector<char> bytes(image->data, image->data + image->bytes_per_line * image->height);
    XDestroyImage(image);
    return bytes;
}

// After the press, reads the area until it shows the expected picture (or, with none yet,
// until it has stayed the same for a while), counting the pictures that are neither.
std::vector<char> ReadUntil(ScreenWatch& screen, XPoint view, const Pair& pair,
                            const std::vector<char>& before, const std::vector<char>* after,
                            Seen& seen) {
    const auto start = Clock::now();
    std::vector<char> last;
    auto stillSince = Clock::now();
    for (;;) {
        std::vector<char> now = Read(screen, view, pair);
        ++seen.reads;
        if (after != nullptr) {
            if (now == *after)
                return now;
            if (now != before)
                ++seen.between;
        } else {
            if (now != last) {
                last = now;
                stillSince = Clock::now();
            } else if (now != before &&
                       Clock::now() - stillSince > std::chrono::milliseconds(300)) {
                return now;
            }
        }
        if (Clock::now() - start > kGiveUpAfter)
            Fail("switch_frames: the switch never showed its end");
    }
}

} // namespace
} // namespace tesu::probe

int main(int argc, char** argv) {
    using namespace tesu::probe;
    if (argc != 4) {
        std::fprintf(stderr, "usage: switch_frames DISPLAY SWITCHES PROGRAM\n");
        return 2;
    }
    const std::string display = argv[1];
    const int switches = std::atoi(argv[2]);
    const std::string program = std::filesystem::absolute(argv[3]).string();
    if (switches < 2 || switches > 10000)
        Fail("switch_frames: SWITCHES must be from 2 to 10000");
    ScreenWatch screen(display.c_str());
    long reads = 0;
    long between = 0;
    for (const Pair& pair : kPairs) {
        WaitForEmptyScreen(screen);
        const Started started(program, display);
        const XPoint view = WaitForField(screen, started);
        Pointer pointer(screen, view);
        const std::vector<char> none = Read(screen, view, pair);
        Seen ignored;
        pointer.PressAt(pair.first);
        std::vector<char> pictures[2];
        pictures[0] = ReadUntil(screen, view, pair, none, nullptr, ignored);
        pointer.Release();
        pointer.PressAt(pair.second);
        pictures[1] = ReadUntil(screen, view, pair, pictures[0], nullptr, ignored);
        pointer.Release();
        Seen seen;
        for (int i = 0; i < switches / 2; ++i) {
            const int to = i % 2 == 0 ? 0 : 1;
            pointer.PressAt(to == 0 ? pair.first : pair.second);
            ReadUntil(screen, view, pair, pictures[1 - to], &pictures[to], seen);
            pointer.Release();
        }
        std::printf("%-48s %6ld pictures read, %4ld neither before nor after\n", pair.name,
                    seen.reads, seen.between);
        reads += seen.reads;
        between += seen.between;
    }
    std::printf("frames between the steps of %d switches: %ld of %ld pictures read\n", switches,
                between, reads);
    return 0;
}
