// The real program on a high-density X screen: Qt's scale factor, set directly or from the
// desktop's Xft.dpi, is rounded to a whole number, so every pixel of the 1x view is an exact square
// block, the keyboard cursor's too, and a click at the scaled place lands on the same cell.

#include "support/scaled_view.h"
#include "x11_session.h"

#include <gtest/gtest.h>

namespace tesu::test {
namespace {

struct Density {
    const char* name;
    const char* scaleFactor; // QT_SCALE_FACTOR; nullptr: not set
    int xftDpi;              // 0: not set
    int factor;              // the whole factor the view is drawn at
};

void PrintTo(const Density& density, std::ostream* out) {
    *out << density.name;
}

class HighDensityTest : public ::testing::TestWithParam<Density> {};

TEST_P(HighDensityTest, TheViewIsThe1xViewInWholeBlocksAndTakesClicksAtTheScaledPlaces) {
    const Density& density = GetParam();
    X11Session plain;
    ASSERT_TRUE(plain.Running()) << "Xvfb did not start";
    ASSERT_TRUE(plain.StartProgram());
    const QImage plainStart = ViewPixels(plain, 1);
    ASSERT_TRUE(ClickAMove(plain, 1));
    const QImage plainMoved = ViewPixels(plain, 1);
    ASSERT_NE(plainMoved, plainStart);

    const int f = density.factor;
    X11Session dense(QSize(1280, 800).expandedTo(QSize(1100, 700) * f));
    ASSERT_TRUE(dense.Running()) << "Xvfb did not start";
    if (density.xftDpi != 0) {
        ASSERT_TRUE(dense.SetResources("Xft.dpi:\t" + QByteArray::number(density.xftDpi) + "\n"));
    }
    if (density.scaleFactor != nullptr)
        dense.SetProgramEnvironment("QT_SCALE_FACTOR", density.scaleFactor);
    ASSERT_TRUE(dense.StartProgram());
    ExpectBlocks(ViewPixels(dense, f), plainStart, f, "at the start");
    ASSERT_TRUE(ClickAMove(dense, f));
    ExpectBlocks(ViewPixels(dense, f), plainMoved, f, "after the move");
    // The keyboard cursor is scaled with the view: its bands are as many blocks wide as the 1x
    // view's are pixels.
    ASSERT_TRUE(plain.Key("Up"));
    ASSERT_TRUE(dense.Key("Up"));
    ExpectBlocks(ViewPixels(dense, f), ViewPixels(plain, 1), f, "with the keyboard cursor");
}

INSTANTIATE_TEST_SUITE_P(Screens, HighDensityTest,
                         ::testing::Values(Density{"QtScaleFactor2", "2", 0, 2},
                                           Density{"QtScaleFactor3", "3", 0, 3},
                                           Density{"QtScaleFactor1_25RoundsTo1", "1.25", 0, 1},
                                           Density{"QtScaleFactor1_5RoundsTo2", "1.5", 0, 2},
                                           Density{"XftDpi120RoundsTo1", nullptr, 120, 1},
                                           Density{"XftDpi144RoundsTo2", nullptr, 144, 2},
                                           Density{"XftDpi192", nullptr, 192, 2}),
                         [](const ::testing::TestParamInfo<Density>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace tesu::test
