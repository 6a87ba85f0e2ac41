// Bitmaps: loading from the program's resources and exact copies through memory contexts.

#include "pixel_match.h"
#include "platform/gdi.h"

#include <gtest/gtest.h>

namespace tesu {
namespace {

using test::MatchesEverywhere;
using test::Within;

constexpr QRgb kUntouched = 0xFF123456;

TEST(LoadBitmap, ReadsATwentyFourBitResourceAsRgb32) {
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadBitmap(9001));
    const QImage& image = bitmap.Image();
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
    ASSERT_EQ(image.size(), QSize(3, 2));
    const QRgb rows[2][3] = {{qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)},
                             {qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(10, 20, 30)}};
    EXPECT_TRUE(MatchesEverywhere(image, [&](int x, int y) { return rows[y][x]; }));
    EXPECT_TRUE(bitmap.DeleteObject());
    EXPECT_TRUE(bitmap.IsNull());
}

TEST(LoadBitmap, FailsCleanlyWhenMissingOrUnreadable) {
    for (UINT id : {9002u, 9999u}) {
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.LoadBitmap(9001));
        EXPECT_FALSE(bitmap.LoadBitmap(id)) << id;
        EXPECT_TRUE(bitmap.IsNull()) << id;
        EXPECT_FALSE(bitmap.DeleteObject()) << id;
    }
}

QRgb Pattern(int x, int y) {
    return qRgb(x * 3, y * 3, (x * 7 + y * 11) & 0xFF);
}

CBitmap& PieceLikeBitmap() {
    static CBitmap bitmap;
    if (bitmap.IsNull()) {
        QImage image(80, 80, QImage::Format_RGB32);
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 80; ++x)
                image.setPixel(x, y, Pattern(x, y));
        bitmap.Image() = image;
    }
    return bitmap;
}

struct BlitCase {
    const char* name;
    int x, y, xSrc, ySrc;
};

void PrintTo(const BlitCase& c, std::ostream* os) {
    *os << c.name;
}

class Blit : public testing::TestWithParam<BlitCase> {};

TEST_P(Blit, CopiesExactlyTheSourcePixels) {
    const BlitCase& c = GetParam();
    QImage screen(200, 150, QImage::Format_RGB32);
    screen.fill(kUntouched);
    CDC dc(&screen);
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(&dc));
    CBitmap* previous = memory.SelectObject(&PieceLikeBitmap());
    ASSERT_NE(previous, nullptr);

    EXPECT_TRUE(dc.BitBlt(c.x, c.y, 80, 80, &memory, c.xSrc, c.ySrc, SRCCOPY));
    EXPECT_EQ(memory.SelectObject(previous), &PieceLikeBitmap());
    EXPECT_TRUE(memory.DeleteDC());

    EXPECT_TRUE(MatchesEverywhere(screen, [&](int x, int y) {
        const int sx = x - c.x + c.xSrc;
        const int sy = y - c.y + c.ySrc;
        const bool copied = Within(x, c.x, c.x + 79) && Within(y, c.y, c.y + 79) &&
                            Within(sx, 0, 79) && Within(sy, 0, 79);
        return copied ? Pattern(sx, sy) : kUntouched;
    }));
}

const BlitCase kBlits[] = {
    {"WholeImage", 30, 40, 0, 0},
    {"ClippedByTheTarget", 150, 100, 0, 0},
    {"OffsetIntoTheSource", 10, 10, 25, 30},
    {"LeftOfTheTarget", -20, -10, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(SrcCopy, Blit, testing::ValuesIn(kBlits),
                         [](const testing::TestParamInfo<BlitCase>& info) {
                             return info.param.name;
                         });

TEST(MemoryContext, DrawsIntoItsBitmapOnlyWhileOneIsSelected) {
    QImage screen(20, 20, QImage::Format_RGB32);
    screen.fill(kUntouched);
    CDC dc(&screen);
    CBitmap bitmap;
    bitmap.Image() = QImage(10, 10, QImage::Format_RGB32);
    bitmap.Image().fill(0xFF000000);

    EXPECT_EQ(dc.SelectObject(&bitmap), nullptr);
    EXPECT_FALSE(dc.DeleteDC());
    EXPECT_FALSE(dc.CreateCompatibleDC(nullptr));

    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(&dc));
    EXPECT_EQ(memory.Target(), nullptr);
    EXPECT_FALSE(dc.BitBlt(0, 0, 10, 10, &memory, 0, 0, SRCCOPY));
    CBitmap* stock = memory.SelectObject(&bitmap);
    memory.FillSolidRect(2, 2, 3, 3, RGB(255, 0, 0));
    EXPECT_FALSE(dc.BitBlt(0, 0, 10, 10, &memory, 0, 0, 0));
    memory.SelectObject(stock);
    EXPECT_FALSE(dc.BitBlt(0, 0, 10, 10, &memory, 0, 0, SRCCOPY));
    EXPECT_TRUE(memory.DeleteDC());

    EXPECT_TRUE(MatchesEverywhere(screen, [](int, int) { return kUntouched; }));
    EXPECT_TRUE(MatchesEverywhere(bitmap.Image(), [](int x, int y) {
        return Within(x, 2, 4) && Within(y, 2, 4) ? qRgb(255, 0, 0) : 0xFF000000;
    }));
}

} // namespace
} // namespace tesu
