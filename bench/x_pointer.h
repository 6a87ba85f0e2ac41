#pragma once

// Pressing on the game view's places with XTEST, as the X probes do, and waiting for the
// screen to show what the press changed.

#include "x_screen.h"

#include <X11/extensions/XTest.h>

namespace tesu::probe {

// Top-left of the 80 x 80 image square of a board cell, in view coordinates.
inline XPoint Cell(int file, int rank) {
    return {static_cast<short>(646 - 90 * file), static_cast<short>(8 + 90 * rank)};
}

struct Move {
    XPoint from;
    XPoint to;
};

// Player 1's Horse to (3, 2), player 2's to (1, 2), and both back.
inline const Move kHorseCycle[] = {
    {Cell(4, 4), Cell(3, 2)},
    {Cell(0, 0), Cell(1, 2)},
    {Cell(3, 2), Cell(4, 4)},
    {Cell(1, 2), Cell(0, 0)},
};
constexpr int kSquare = 80;

class Pointer {
public:
    Pointer(ScreenWatch& screen, XPoint view) : m_screen(screen), m_view(view) {}

    // Moves to the centre of a square and lets the program see the motion before the press.
    void PressAt(XPoint square) {
        Display* display = m_screen.Connection();
        XTestFakeMotionEvent(display, -1, m_view.x + square.x + kSquare / 2,
                             m_view.y + square.y + kSquare / 2, CurrentTime);
        XSync(display, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XFlush(display);
    }
    void Release() {
        XTestFakeButtonEvent(m_screen.Connection(), 1, False, CurrentTime);
        XSync(m_screen.Connection(), False);
    }
    std::vector<unsigned long> Square(XPoint square) {
        return m_screen.Pixels(m_view.x + square.x, m_view.y + square.y, kSquare, kSquare);
    }

    // Presses on the square and returns the milliseconds until it differs from how it was.
    double PressUntilChanged(XPoint press, XPoint watched) {
        const std::vector<unsigned long> before = Square(watched);
        PressAt(press);
        const auto pressed = Clock::now();
        while (Square(watched) == before) {
            if (Clock::now() - pressed > kGiveUpAfter) {
                Release();
                Fail("press_probe: a press changed nothing on the screen within 30 s");
            }
        }
        const std::chrono::duration<double, std::milli> elapsed = Clock::now() - pressed;
        Release();
        return elapsed.count();
    }

    // Presses and waits until the square shows the frame, whose pixels lie only on its edge.
    void PressUntilFramed(XPoint press) {
        const XPoint edge{static_cast<short>(press.x - 2), static_cast<short>(press.y - 2)};
        const std::vector<unsigned long> before =
            m_screen.Pixels(m_view.x + edge.x, m_view.y + edge.y, 1, 1);
        PressAt(press);
        const auto pressed = Clock::now();
        while (m_screen.Pixels(m_view.x + edge.x, m_view.y + edge.y, 1, 1) == before) {
            if (Clock::now() - pressed > kGiveUpAfter) {
                Release();
                Fail("press_probe: a selection showed no frame within 30 s");
            }
        }
        Release();
    }

private:
    ScreenWatch& m_screen;
    XPoint m_view;
};

} // namespace tesu::probe
