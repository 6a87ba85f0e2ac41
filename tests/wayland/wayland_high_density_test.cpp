// The real program on a Wayland output of scale 2: the compositor's whole factor draws every
// pixel of the 1x view as an exact 2 x 2 block, and a move clicked at the scaled places lands.

#include "support/scaled_view.h"
#include "wayland_session.h"

#include <gtest/gtest.h>

namespace tesu::test {
namespace {

TEST(WaylandHighDensity, AtOutputScale2TheViewIsThe1xViewInBlocksAndTakesScaledClicks) {
    WaylandSession plain;
    ASSERT_TRUE(plain.Running()) << plain.Problem().toStdString();
    ASSERT_TRUE(plain.StartProgram());
    const QImage plainStart = ViewPixels(plain, 1);
    ASSERT_TRUE(ClickAMove(plain, 1));
    const QImage plainMoved = ViewPixels(plain, 1);
    ASSERT_NE(plainMoved, plainStart);

    WaylandSession dense(2);
    ASSERT_TRUE(dense.Running()) << dense.Problem().toStdString();
    ASSERT_TRUE(dense.StartProgram());
    ExpectBlocks(ViewPixels(dense, 2), plainStart, 2, "at the start");
    ASSERT_TRUE(ClickAMove(dense, 2));
    ExpectBlocks(ViewPixels(dense, 2), plainMoved, 2, "after the move");
}

} // namespace
} // namespace tesu::test
