#pragma once

// Waiting on a real screen, for the sessions that drive the real program: each wait ends at
// its deadline at the latest, and one that runs into it fails the running test with what it
// was waiting for and returns false.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>

namespace tesu::test {

using Shoot = std::function<QImage()>;

// Polls until ready or the deadline; ready's last answer. Fails no test by itself.
bool WaitUntil(int milliseconds, const std::function<bool()>& ready);

// The top-left of the game view on a screenshot, the first pixel of the first row with a run
// of 1012 green pixels (its field at the top); (-1, -1) if there is none.
QPoint GreenViewOrigin(const QImage& shot);

// The smallest rectangle that holds every pixel in which two screenshots differ; empty when
// they are alike.
QRect ChangedArea(const QImage& before, const QImage& after);

// Waits until screenshots stay alike for a moment. Alone this proves nothing was handled; it
// settles the screen before an input whose change is then awaited.
bool WaitForStillScreen(const Shoot& shoot, int milliseconds);
// Waits until a screenshot shows what `shows` looks for, then for the screen to hold still.
bool WaitForScreen(const Shoot& shoot, const std::function<bool(const QImage&)>& shows,
                   const QString& what, int milliseconds);

} // namespace tesu::test
