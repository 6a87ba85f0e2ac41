// Bitmaps: loading from the program's resources and exact copies through memory contexts.

#include "platform/draw/bmp_pixels.h"
#include "platform/draw/dc.h"
#include "support/pixel_match.h"

#include <QByteArray>
#include <gtest/gtest.h>

namespace tesu {
namespace {

using test::MatchesEverywhere;
using test::Within;

// Checks bitmap resources, a reader for plain BMP files and copies between device contexts by
// comparing images pixel by pixel with a rule that gives the colour expected at (x, y). Pattern
// ties the parts together: it supplies the pixels of the files built in memory, those of the
// shared copy source, and the expected result for both. The copy tests start from a screen filled
// with kUntouched, so a pixel written outside the copied area shows up as well as a wrong one
// inside it.
constexpr QRgb kUntouched = 0xFF123456;

TEST(LoadBitmap, ReadsATwentyFourBitResourceAsRgb32) {
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadBitmap(9001));
    const QImage& image = bitmap.Image();
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
    ASSERT_EQ(image.size(), QSize(3, 2));
    // Indexed as rows[y][x] with the top row first. The last colour has three different channels,
    // so swapped channels cannot go unnoticed.
    const QRgb rows[2][3] = {{qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)},
                             {qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(10, 20, 30)}};
    EXPECT_TRUE(MatchesEverywhere(image, [&](int x, int y) { return rows[y][x]; }));
    EXPECT_TRUE(bitmap.DeleteObject());
    EXPECT_TRUE(bitmap.IsNull());
}

TEST(LoadBitmap, FailsCleanlyWhenMissingOrUnreadable) {
    for (UINT id : {9002u, 9999u}) {
        CBitmap bitmap;
        // Each round starts from a successful load, so IsNull afterwards shows that a failed load
        // also drops the earlier image. DeleteObject then has nothing to delete and returns false.
        ASSERT_TRUE(bitmap.LoadBitmap(9001));
        EXPECT_FALSE(bitmap.LoadBitmap(id)) << id;
        EXPECT_TRUE(bitmap.IsNull()) << id;
        EXPECT_FALSE(bitmap.DeleteObject()) << id;
    }
}

// Red and green alone identify the pixel as long as x and y stay below 86; at 79, the largest
// coordinate used here, they reach 237. Blue mixes both coordinates and wraps at 256.
QRgb Pattern(int x, int y) {
    return qRgb(x * 3, y * 3, (x * 7 + y * 11) & 0xFF);
}

// The bitmap is filled on the first call and shared from then on, so a test must not leave it
// changed. Its address stays the same, which Blit needs to compare it with what SelectObject
// returns.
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

// x and y are the target corner, xSrc and ySrc the source corner; the copied size is always 80 by
// 80.
struct BlitCase {
    const char* name;
    int x, y, xSrc, ySrc;
};

// GoogleTest finds this overload through the namespace of BlitCase and prints the name in place of
// the raw bytes.
void PrintTo(const BlitCase& c, std::ostream* os) {
    *os << c.name;
}

// A 24-bit file of the given size, its pixels from Pattern; top-down when height < 0.
QByteArray PlainBitmap(int width, int height) {
    const int rows = std::abs(height);
    // Rows are padded to a multiple of four bytes: width 5 needs 15 bytes and takes 16, width 4
    // needs 12 and takes 12.
    const int stride = (width * 3 + 3) / 4 * 4;
    QByteArray bytes(54 + stride * rows, '\0');
    // Writes the low byte first. A negative height arrives as its two's complement, so -2 becomes
    // FE FF FF FF.
    auto put = [&](int at, std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i)
            bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put(2, static_cast<std::uint32_t>(bytes.size()), 4);
    // The pixels start after the 14-byte file header and the 40-byte info header. Fields not
    // written here stay zero, among them the compression field at 30.
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, static_cast<std::uint32_t>(width), 4);
    put(22, static_cast<std::uint32_t>(height), 4);
    put(26, 1, 2);
    put(28, 24, 2);
    for (int y = 0; y < rows; ++y) {
        // A positive height stores the bottom row first: with 4 rows, y = 0 goes to row 3.
        const int row = height < 0 ? y : rows - 1 - y;
        for (int x = 0; x < width; ++x) {
            const QRgb p = Pattern(x, y);
            const int at = 54 + row * stride + 3 * x;
            bytes[at] = static_cast<char>(qBlue(p));
            bytes[at + 1] = static_cast<char>(qGreen(p));
            bytes[at + 2] = static_cast<char>(qRed(p));
        }
    }
    return bytes;
}

QImage Read(const QByteArray& bytes) {
    return Rgb32FromPlainBitmap(reinterpret_cast<const uchar*>(bytes.constData()), bytes.size());
}

// Every row width, padded or not, and both row orders give the pixels Qt's reader gives.
TEST(PlainBitmap, ReadsAsQtsImageReaderDoes) {
    // The padding in bytes equals the width modulo 4, so these widths cover 0, 1, 2 and 3.
    for (const QSize size : {QSize(1, 1), QSize(2, 3), QSize(3, -2), QSize(4, 5), QSize(80, 80),
                             QSize(80, -80), QSize(7, -1), QSize(5, 2), QSize(21, -3)}) {
        SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
        const QByteArray bytes = PlainBitmap(size.width(), size.height());
        const QImage image = Read(bytes);
        ASSERT_EQ(image.size(), QSize(size.width(), std::abs(size.height())));
        EXPECT_EQ(image.format(), QImage::Format_RGB32);
        // Qt's reader is an independent judge: without it, the same mistake in PlainBitmap and in
        // the reader could cancel out.
        EXPECT_EQ(image, QImage::fromData(bytes, "BMP").convertToFormat(QImage::Format_RGB32));
        EXPECT_TRUE(MatchesEverywhere(image, Pattern));
    }
}

TEST(PlainBitmap, IsNullForAnyOtherFile) {
    const QByteArray good = PlainBitmap(5, 4);
    // Changes one byte of a copy, so each such case differs from a readable file in a single
    // field. One byte is enough because the fields are little-endian and their higher bytes are
    // zero.
    auto with = [&](int at, char value) {
        QByteArray bytes = good;
        bytes[at] = value;
        return bytes;
    };
    // The good file has 54 + 4 * 16 = 118 bytes. Its last byte is row padding, so "cut short"
    // expects null although no pixel is missing.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"cut short", good.left(good.size() - 1)},
        {"header only", good.left(54)},
        {"nothing", QByteArray()},
        {"not a bitmap", with(0, 'P')},
        {"32 bits per pixel", with(28, 32)},
        {"compressed", with(30, 1)},
        {"two planes", with(26, 2)},
        {"no width", with(18, 0)},
        {"pixels before the headers", with(10, 20)},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(Read(c.bytes).isNull()) << c.name;
}

class Blit : public testing::TestWithParam<BlitCase> {};

TEST_P(Blit, CopiesExactlyTheSourcePixels) {
    const BlitCase& c = GetParam();
    QImage screen(200, 150, QImage::Format_RGB32);
    screen.fill(kUntouched);
    CDC dc(&screen);
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC());
    CBitmap* previous = memory.SelectObject(&PieceLikeBitmap());
    ASSERT_NE(previous, nullptr);

    EXPECT_TRUE(dc.BitBlt(c.x, c.y, 80, 80, &memory, c.xSrc, c.ySrc, SRCCOPY));
    // The shared bitmap is taken out before the context is deleted, since the next case selects it
    // again.
    EXPECT_EQ(memory.SelectObject(previous), &PieceLikeBitmap());
    EXPECT_TRUE(memory.DeleteDC());

    EXPECT_TRUE(MatchesEverywhere(screen, [&](int x, int y) {
        // Maps a target pixel back to its source. For OffsetIntoTheSource, target (64, 59) is
        // source (79, 79), so the copy ends there and the rest of the 80 by 80 area stays
        // untouched.
        const int sx = x - c.x + c.xSrc;
        const int sy = y - c.y + c.ySrc;
        const bool copied = Within(x, c.x, c.x + 79) && Within(y, c.y, c.y + 79) &&
                            Within(sx, 0, 79) && Within(sy, 0, 79);
        return copied ? Pattern(sx, sy) : kUntouched;
    }));
}

// ClippedByTheTarget leaves 50 by 50 pixels on the 200 by 150 screen; LeftOfTheTarget begins at
// source (20, 10) and fills 60 by 70.
const BlitCase kBlits[] = {
    {"WholeImage", 30, 40, 0, 0},
    {"ClippedByTheTarget", 150, 100, 0, 0},
    {"OffsetIntoTheSource", 10, 10, 25, 30},
    {"LeftOfTheTarget", -20, -10, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(SrcCopy, Blit, testing::ValuesIn(kBlits),
                         [](const testing::TestParamInfo<BlitCase>& info) {
                             // The name becomes part of the test's name, so it must be unique in
                             // the table and made of letters and digits.
                             return info.param.name;
                         });

TEST(MemoryContext, DrawsIntoItsBitmapOnlyWhileOneIsSelected) {
    QImage screen(20, 20, QImage::Format_RGB32);
    screen.fill(kUntouched);
    CDC dc(&screen);
    CBitmap bitmap;
    bitmap.Image() = QImage(10, 10, QImage::Format_RGB32);
    bitmap.Image().fill(0xFF000000);

    // A context made on an image is not a memory context: it refuses a bitmap, deletion and being
    // created again.
    EXPECT_EQ(dc.SelectObject(&bitmap), nullptr);
    EXPECT_FALSE(dc.DeleteDC());
    EXPECT_FALSE(dc.CreateCompatibleDC());

    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC());
    EXPECT_EQ(memory.Target(), nullptr);
    EXPECT_FALSE(dc.BitBlt(0, 0, 10, 10, &memory, 0, 0, SRCCOPY));
    CBitmap* stock = memory.SelectObject(&bitmap);
    memory.FillSolidRect(2, 2, 3, 3, RGB(255, 0, 0));
    // The source is valid at this point, so the refusal comes from the raster operation, which is
    // not SRCCOPY.
    EXPECT_FALSE(dc.BitBlt(0, 0, 10, 10, &memory, 0, 0, 0));
    memory.SelectObject(stock);
    EXPECT_FALSE(dc.BitBlt(0, 0, 10, 10, &memory, 0, 0, SRCCOPY));
    EXPECT_TRUE(memory.DeleteDC());

    // The three refused copies must have left no trace on the screen, while the fill, 3 by 3 from
    // (2, 2), did reach the bitmap.
    EXPECT_TRUE(MatchesEverywhere(screen, [](int, int) { return kUntouched; }));
    EXPECT_TRUE(MatchesEverywhere(bitmap.Image(), [](int x, int y) {
        return Within(x, 2, 4) && Within(y, 2, 4) ? qRgb(255, 0, 0) : 0xFF000000;
    }));
}

} // namespace
} // namespace tesu
