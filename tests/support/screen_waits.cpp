/*
 * Polls the screen through a function that takes a screenshot, and compares or searches the
 * pictures pixel by pixel. WaitUntil is the loop under both screen waits: it just returns false at
 * the deadline, and they add the test failure.
 */
#include "support/screen_waits.h"

#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

namespace tesu::test {

namespace {

// Screenshots alike for this long show a screen at rest: the program's next repaint, such
// as the frame's after its window manager has resized it, comes sooner than that. Taken
// this far apart, however fast they come.
constexpr int kStillForMs = 200;
constexpr int kStillGapMs = 30;

} // namespace

bool WaitUntil(int milliseconds, const std::function<bool()>& ready) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds) {
        if (ready())
            return true;
        QThread::msleep(20);
    }
    // One more look after the deadline, so that what came true during the last sleep still counts.
    return ready();
}

QPoint GreenViewOrigin(const QImage& shot) {
    const QRgb green = qRgb(100, 200, 100);
    for (int y = 0; y < shot.height(); ++y) {
        int run = 0;
        for (int x = 0; x < shot.width(); ++x) {
            run = (shot.pixel(x, y) | 0xFF000000u) == green ? run + 1 : 0;
            // A run that reaches 1012 at x = 1100 began at 1100 - 1011 = 89.
            if (run == 1012)
                return {x - 1011, y};
        }
    }
    return {-1, -1};
}

bool WaitForStillScreen(const Shoot& shoot, int milliseconds) {
    QImage last = shoot();
    QElapsedTimer alike;
    alike.start();
    if (WaitUntil(milliseconds, [&] {
            QThread::msleep(kStillGapMs);
            QImage now = shoot();
            if (now != last) {
                // Any difference makes the new picture the reference and starts the 200 ms again.
                last = std::move(now);
                alike.restart();
                return false;
            }
            return alike.elapsed() >= kStillForMs;
        }))
        return true;
    ADD_FAILURE() << "the screen did not hold still within " << milliseconds << " ms";
    return false;
}

bool WaitForScreen(const Shoot& shoot, const std::function<bool(const QImage&)>& shows,
                   const QString& what, int milliseconds) {
    if (!WaitUntil(milliseconds, [&] { return shows(shoot()); })) {
        ADD_FAILURE() << "waited " << milliseconds << " ms for " << what.toStdString();
        return false;
    }
    // Stillness gets the whole deadline afresh: with 10000 ms, both waits together may take about
    // 20000.
    return WaitForStillScreen(shoot, milliseconds);
}

QRect ChangedArea(const QImage& before, const QImage& after) {
    // Uniting with this empty rectangle gives the other one, so the first differing pixel sets it.
    // The loops run over the size of after, so before must be at least as large.
    QRect changed;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (after.pixel(x, y) != before.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
    return changed;
}

} // namespace tesu::test
