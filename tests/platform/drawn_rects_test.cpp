// The drawn area gathered as rectangles: the same region as Qt's union of them, rectangle for
// rectangle, so that it compares equal and goes to the screen as the same bands.

#include "platform/draw/drawn_rects.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <vector>

namespace tesu {
namespace {

QRegion QtUnion(const std::vector<QRect>& rects) {
    QRegion region;
    for (const QRect& rect : rects)
        region |= rect;
    return region;
}

struct RectsCase {
    const char* name;
    std::vector<QRect> rects;
};

void PrintTo(const RectsCase& c, std::ostream* os) {
    *os << c.name;
}

class UnitedRectsAs : public testing::TestWithParam<RectsCase> {};

TEST_P(UnitedRectsAs, QtsUnion) {
    const std::vector<QRect>& rects = GetParam().rects;
    EXPECT_EQ(UnitedRects(rects), QtUnion(rects));
}

// Two frames of one rank and a frame of the next, as the destination marks draw them.
const std::vector<QRect> kFrames = {
    {644, 6, 84, 3},  {644, 9, 3, 78},  {725, 9, 3, 78},  {644, 87, 84, 3},
    {554, 6, 84, 3},  {554, 9, 3, 78},  {635, 9, 3, 78},  {554, 87, 84, 3},
    {644, 96, 84, 3}, {644, 99, 3, 78}, {725, 99, 3, 78}, {644, 177, 84, 3},
};

const RectsCase kRectsCases[] = {
    {"Nothing", {}},
    {"OnlyEmptyRectangles", {QRect(), QRect(5, 5, 0, 3)}},
    {"One", {{10, 20, 30, 40}}},
    {"TouchingSideBySide", {{0, 0, 10, 10}, {10, 0, 10, 10}}},
    {"TouchingAboveAndBelow", {{0, 0, 10, 10}, {0, 10, 10, 5}}},
    {"Overlapping", {{0, 0, 10, 10}, {5, 5, 10, 10}}},
    {"Inside", {{0, 0, 50, 50}, {10, 10, 5, 5}}},
    {"Repeated", {{3, 4, 5, 6}, {3, 4, 5, 6}}},
    {"Frames", kFrames},
    {"BeyondTheOrigin", {{-20, -30, 25, 35}, {-5, 0, 10, 10}}},
};

INSTANTIATE_TEST_SUITE_P(DrawnRects, UnitedRectsAs, testing::ValuesIn(kRectsCases),
                         [](const testing::TestParamInfo<RectsCase>& info) {
                             return info.param.name;
                         });

TEST(DrawnRects, MatchesQtsUnionOfRandomRectangles) {
    QRandomGenerator random(7);
    for (int round = 0; round < 300; ++round) {
        std::vector<QRect> rects(static_cast<std::size_t>(random.bounded(1, 40)));
        for (QRect& rect : rects)
            rect = QRect(random.bounded(-10, 60), random.bounded(-10, 60), random.bounded(0, 30),
                         random.bounded(0, 30));
        ASSERT_EQ(UnitedRects(rects), QtUnion(rects)) << "round " << round;
    }
}

// Past its bound the list folds what it holds into a region and goes on.
TEST(DrawnRects, KeepsEveryRectangleOfALongDrawing) {
    DrawnRects drawn;
    std::vector<QRect> rects;
    for (int i = 0; i < 3000; ++i) {
        const QRect rect((i * 7) % 200, (i * 13) % 150, 1 + i % 5, 1 + i % 3);
        drawn.Add(rect);
        rects.push_back(rect);
    }
    drawn.Add(QRect());
    EXPECT_EQ(drawn.Region(), QtUnion(rects));
}

} // namespace
} // namespace tesu
