#pragma once

// The game view at a whole scale factor, for the real-program sessions (X11 or Wayland): its
// pixels on the screen, a move clicked at the scaled places, and the check that the scaled
// view is the 1x view with every pixel an exact square block.

#include "support/screen_session.h"
#include "support/view_places.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <gtest/gtest.h>

namespace tesu::test {

inline constexpr QSize kLayout{1012, 496};

inline QImage ViewPixels(ScreenSession& session, int factor) {
    return session.Screenshot().copy(QRect(session.FindViewOrigin(), kLayout * factor));
}

// Player 1's Triangle from (1, 3) to (1, 2), clicked at the centres of the scaled cells.
inline bool ClickAMove(ScreenSession& session, int factor) {
    return session.ClickView(Centre(CellOrigin(1, 3)) * factor) &&
           session.ClickView(Centre(CellOrigin(1, 2)) * factor);
}

inline void ExpectBlocks(const QImage& scaled, const QImage& plain, int factor, const char* when) {
    ASSERT_EQ(scaled.size(), plain.size() * factor) << when;
    int wrong = 0;
    QPoint first{-1, -1};
    for (int y = 0; y < scaled.height(); ++y)
        for (int x = 0; x < scaled.width(); ++x)
            if ((scaled.pixel(x, y) | 0xFF000000u) !=
                (plain.pixel(x / factor, y / factor) | 0xFF000000u)) {
                if (wrong++ == 0)
                    first = {x, y};
            }
    EXPECT_EQ(wrong, 0) << when << ": the first wrong pixel is at " << first.x() << ","
                        << first.y();
}

} // namespace tesu::test
