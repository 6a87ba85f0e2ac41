// Text: one line from the rectangle's top-left, clipped, on an opaque background, in exactly
// two colours.

#include "pixel_match.h"
#include "platform/gdi.h"

#include <QRect>
#include <QSet>
#include <functional>
#include <gtest/gtest.h>

namespace tesu {
namespace {

using test::MatchesEverywhere;

constexpr QRgb kUntouched = 0xFF0000C8;

QImage Canvas() {
    QImage image(320, 60, QImage::Format_RGB32);
    image.fill(kUntouched);
    return image;
}

QRect ChangedArea(const QImage& image, const QImage& before) {
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != before.pixel(x, y))
                area |= QRect(x, y, 1, 1);
    return area;
}

QRect ChangedArea(const QImage& image) {
    return ChangedArea(image, Canvas());
}

QSet<QRgb> ColoursIn(const QImage& image, const QRect& area) {
    QSet<QRgb> colours;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            colours.insert(image.pixel(x, y) | 0xFF000000u);
    return colours;
}

struct TextCase {
    const char* name;
    std::function<void(CDC&)> prepare;
    QRgb background;
    QRgb glyphs;
};

void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.name;
}

class TextColours : public testing::TestWithParam<TextCase> {};

// The background covers whole glyph cells from the top-left, trailing blanks included.
TEST_P(TextColours, GlyphCellsAreOpaqueInTheContextColours) {
    const TextCase& c = GetParam();
    QImage image = Canvas();
    CDC dc(&image);
    c.prepare(dc);
    const QImage prepared = image.copy();
    CRect rect{20, 10, 300, 50};
    const int lineHeight = dc.DrawText("Player 1 turn  ", &rect, 0);

    const QRect changed = ChangedArea(image, prepared);
    EXPECT_EQ(changed.topLeft(), QPoint(20, 10));
    EXPECT_EQ(changed.height(), lineHeight);
    EXPECT_GT(lineHeight, 8);
    EXPECT_EQ(ColoursIn(image, changed), (QSet<QRgb>{c.background, c.glyphs}));

    QImage withoutBlanks = Canvas();
    CDC other(&withoutBlanks);
    c.prepare(other);
    other.DrawText("Player 1 turn", &rect, 0);
    EXPECT_GT(changed.width(), ChangedArea(withoutBlanks, prepared).width());
}

const TextCase kTextCases[] = {
    {"FreshContext", [](CDC&) {}, 0xFFFFFFFF, 0xFF000000},
    // A solid fill elsewhere still leaves its colour behind the next text.
    {"AfterSolidFill", [](CDC& dc) { dc.FillSolidRect(0, 59, 1, 1, RGB(100, 200, 100)); },
     qRgb(100, 200, 100), 0xFF000000},
    {"ChosenColours",
     [](CDC& dc) {
         dc.SetBkColor(RGB(255, 255, 0));
         dc.SetTextColor(RGB(255, 0, 0));
     },
     qRgb(255, 255, 0), qRgb(255, 0, 0)},
};

INSTANTIATE_TEST_SUITE_P(DrawText, TextColours, testing::ValuesIn(kTextCases),
                         [](const testing::TestParamInfo<TextCase>& info) {
                             return info.param.name;
                         });

TEST(DrawText, IsClippedToTheRectangle) {
    QImage image = Canvas();
    CDC dc(&image);
    CRect rect{10, 10, 40, 15};
    dc.DrawText("Player 2 turn  ", &rect, 0);
    EXPECT_EQ(ChangedArea(image), QRect(10, 10, 30, 5));
}

// The side-to-move texts are drawn over each other without an erase.
TEST(DrawText, ReplacesAnEqualTextBeneath) {
    QImage direct = Canvas();
    CDC first(&direct);
    CRect rect{20, 10, 300, 50};
    first.DrawText("Player 1 turn  ", &rect, 0);

    QImage overdrawn = Canvas();
    CDC second(&overdrawn);
    second.DrawText("Player 2 turn  ", &rect, 0);
    ASSERT_NE(overdrawn, direct);
    second.DrawText("Player 1 turn  ", &rect, 0);
    EXPECT_TRUE(MatchesEverywhere(overdrawn, [&](int x, int y) { return direct.pixel(x, y); }));
}

TEST(DrawText, FitsTheGameLabels) {
    QImage image = Canvas();
    CDC dc(&image);
    dc.FillSolidRect(0, 0, 320, 60, RGB(100, 200, 100));
    CRect label{4, 4, 74, 24};
    dc.DrawText("Player 2", &label, 0);
    QImage unclipped = Canvas();
    CDC wide(&unclipped);
    wide.FillSolidRect(0, 0, 320, 60, RGB(100, 200, 100));
    CRect everything{4, 4, 320, 60};
    wide.DrawText("Player 2", &everything, 0);
    EXPECT_EQ(image, unclipped);
}

} // namespace
} // namespace tesu
