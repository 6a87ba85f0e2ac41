/*
 * Checks which BMP files LoadUserImages accepts, using files built byte by byte. MakeBmp gives a
 * consistent image; the tests either load it as it is or change one aspect of it, store it through
 * the fixture's Write and expect no image back. Since the starting point is known to load, a
 * refusal can be put down to that change. The last test turns to the path instead and tries links,
 * a FIFO, a folder and a device.
 */
#include "platform/draw/user_images.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tesu {
namespace {

const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlue = qRgb(0, 0, 255);

// BMP fields are little-endian, so the low byte goes first whatever the byte order of the machine.
void Put16(QByteArray& b, int at, std::uint32_t v) {
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

void Put32(QByteArray& b, int at, std::uint32_t v) {
    Put16(b, at, v & 0xFFFF);
    Put16(b, at + 2, v >> 16);
}

// A bottom-up BMP with a 40-byte header: blue, with a red top-left pixel.
QByteArray MakeBmp(int width, int height, int bitCount) {
    const int paletteEntries = bitCount <= 8 ? 1 << bitCount : 0;
    // Rows are padded to a multiple of 4 bytes: 3 pixels of 8 bits are 24 bits, (24 + 31) / 32 * 4
    // = 4 bytes; 16 pixels of 24 bits take 48.
    const int rowBytes = (width * bitCount + 31) / 32 * 4;
    // The pixels follow the 14-byte file header, the 40-byte info header and the palette: 54 for
    // 24 bits, 54 + 256 * 4 = 1078 for 8 bits.
    const int offset = 14 + 40 + paletteEntries * 4;
    // The zeros matter: they are the header fields not set below, among them no compression, and
    // with a palette they make the pixels index 0, blue.
    QByteArray b(offset + rowBytes * height, '\0');
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, static_cast<std::uint32_t>(b.size()));
    Put32(b, 10, static_cast<std::uint32_t>(offset));
    Put32(b, 14, 40);
    Put32(b, 18, static_cast<std::uint32_t>(width));
    Put32(b, 22, static_cast<std::uint32_t>(height));
    Put16(b, 26, 1);
    Put16(b, 28, static_cast<std::uint32_t>(bitCount));
    Put32(b, 34, static_cast<std::uint32_t>(rowBytes * height));
    // Rows are stored from the bottom up, so the top row is the last one in the file.
    const int topRow = offset + rowBytes * (height - 1);
    if (paletteEntries > 0) {
        Put32(b, 54, 0x000000FF); // entry 0 blue, entry 1 red, as B, G, R, 0
        Put32(b, 58, 0x00FF0000);
        // The leftmost pixel sits in the highest bits of its byte, so index 1 is 0x10 with 4 bits
        // and 0x80 with 1 bit.
        b[topRow] = static_cast<char>(bitCount == 8 ? 1 : 1 << (8 - bitCount));
    } else {
        const int bytesPerPixel = bitCount / 8;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const int at = offset + rowBytes * y + x * bytesPerPixel;
                const bool topLeft = y == height - 1 && x == 0;
                // The bytes of a pixel are blue, green, red; green, and the fourth byte at 32
                // bits, stay zero.
                b[at] = static_cast<char>(topLeft ? 0 : 0xFF);
                b[at + 2] = static_cast<char>(topLeft ? 0xFF : 0);
            }
        }
    }
    return b;
}

class UserImagesTest : public testing::Test {
protected:
    QString Path(const char* name) const { return m_dir.filePath(name); }
    // Overwrites the same file on each call, so a loop of cases leaves nothing of the previous one
    // behind.
    QString Write(const QByteArray& bytes) const {
        const QString path = Path("UserImages.bmp");
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(bytes);
        return path;
    }

    QTemporaryDir m_dir;
};

struct GoodImage {
    int width;
    int height;
    int bitCount;
};

// Several widths leave padding at the end of a row. The red corner shows that the rows aren't
// upside down and that red and blue aren't swapped; the opposite corner shows that the last row
// and column are reached.
TEST_F(UserImagesTest, LoadsConsistentImagesOfEverySupportedDepth) {
    for (const GoodImage& c : {GoodImage{16, 15, 24}, GoodImage{3, 2, 8}, GoodImage{5, 3, 4},
                               GoodImage{9, 2, 1}, GoodImage{2, 2, 32}, GoodImage{128, 15, 24}}) {
        const std::optional<QImage> image =
            LoadUserImages(Write(MakeBmp(c.width, c.height, c.bitCount)));
        ASSERT_TRUE(image) << c.bitCount;
        EXPECT_EQ(image->size(), QSize(c.width, c.height)) << c.bitCount;
        EXPECT_EQ(image->pixel(0, 0), kRed) << c.bitCount;
        EXPECT_EQ(image->pixel(c.width - 1, c.height - 1), kBlue) << c.bitCount;
    }
}

TEST_F(UserImagesTest, BytesAfterThePixelsAreAllowedUpToTheSizeLimit) {
    QByteArray bytes = MakeBmp(16, 15, 24);
    // The image itself takes 54 + 48 * 15 = 774 bytes and its size field keeps saying so; the
    // zeros after it fill the file to exactly the limit.
    bytes.resize(kMaxUserImagesBytes, '\0');
    EXPECT_TRUE(LoadUserImages(Write(bytes)));
    bytes.append('\0');
    EXPECT_FALSE(LoadUserImages(Write(bytes)));
}

TEST_F(UserImagesTest, AnImageLargerThanTheLimitIsPassedOver) {
    const QByteArray bytes = MakeBmp(512, 534, 24);
    // The image is consistent, 54 + 1536 * 534 = 820278 bytes, so its size alone must be the
    // reason for the refusal. This check fails if the limit is ever raised above that.
    ASSERT_GT(bytes.size(), kMaxUserImagesBytes);
    EXPECT_FALSE(LoadUserImages(Write(bytes)));
}

struct Damage {
    const char* what;
    std::function<void(QByteArray&)> apply;
};

// The undamaged image has 774 bytes with no spare one. So 16 rows (768 bytes of pixels instead of
// 720), a width of 17 (52 bytes a row) or pixels starting at 58 each need more than the file has.
TEST_F(UserImagesTest, FilesThatDisagreeWithTheirHeaderArePassedOver) {
    const Damage damages[] = {
        {"truncated by a byte", [](QByteArray& b) { b.chop(1); }},
        {"truncated, size field fitted",
         [](QByteArray& b) {
             // With the size field matching the shorter file, only the missing pixels can give the
             // damage away.
             b.chop(100);
             Put32(b, 2, static_cast<std::uint32_t>(b.size()));
         }},
        {"size field beyond the file", [](QByteArray& b) { Put32(b, 2, b.size() + 1); }},
        {"pixels past the end", [](QByteArray& b) { Put32(b, 10, 54 + 4); }},
        {"pixel offset past the end", [](QByteArray& b) { Put32(b, 10, b.size()); }},
        {"pixel offset inside the header", [](QByteArray& b) { Put32(b, 10, 14); }},
        {"more rows than the file holds", [](QByteArray& b) { Put32(b, 22, 16); }},
        {"wider than the file holds", [](QByteArray& b) { Put32(b, 18, 17); }},
        {"zero width", [](QByteArray& b) { Put32(b, 18, 0); }},
        {"negative width", [](QByteArray& b) { Put32(b, 18, 0xFFFFFFF0u); }},
        {"zero height", [](QByteArray& b) { Put32(b, 22, 0); }},
        {"negative height", [](QByteArray& b) { Put32(b, 22, 0xFFFFFFF1u); }},
        {"huge width", [](QByteArray& b) { Put32(b, 18, 0x7FFFFFFF); }},
        {"bit count 7", [](QByteArray& b) { Put16(b, 28, 7); }},
        {"bit count 0", [](QByteArray& b) { Put16(b, 28, 0); }},
        {"bit count 64", [](QByteArray& b) { Put16(b, 28, 64); }},
        {"two planes", [](QByteArray& b) { Put16(b, 26, 2); }},
        {"run-length compressed", [](QByteArray& b) { Put32(b, 30, 1); }},
        {"colour masks on 24 bits", [](QByteArray& b) { Put32(b, 30, 3); }},
        {"unknown header size", [](QByteArray& b) { Put32(b, 14, 20); }},
        {"header larger than the file",
         [](QByteArray& b) {
             // The header would end at 14 + 124 = 138, past the 100 bytes that are left, while the
             // size field agrees with the file.
             Put32(b, 14, 124);
             b.truncate(100);
             Put32(b, 2, 100);
         }},
        {"wrong signature", [](QByteArray& b) { b[1] = 'A'; }},
        {"only a file header",
         [](QByteArray& b) {
             b.truncate(14);
             Put32(b, 2, 14);
         }},
        {"empty", [](QByteArray& b) { b.clear(); }},
    };
    for (const Damage& d : damages) {
        QByteArray bytes = MakeBmp(16, 15, 24);
        d.apply(bytes);
        EXPECT_FALSE(LoadUserImages(Write(bytes))) << d.what;
    }
}

TEST_F(UserImagesTest, PaletteLongerThanTheBitCountAllowsIsPassedOver) {
    QByteArray bytes = MakeBmp(3, 2, 8);
    // The field at 46 is the number of palette entries; 8 bits can address no more than 256.
    Put32(bytes, 46, 257);
    EXPECT_FALSE(LoadUserImages(Write(bytes)));
}

TEST_F(UserImagesTest, OnlyARegularFileOrALinkToOneIsRead) {
    const QString image = Write(MakeBmp(16, 15, 24));
    const QByteArray fifo = QFile::encodeName(Path("fifo.bmp"));
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(image, Path("image-link.bmp")));
    ASSERT_TRUE(QFile::link(Path("fifo.bmp"), Path("fifo-link.bmp")));
    // The target is never made, so this link leads nowhere.
    ASSERT_TRUE(QFile::link(Path("missing.bmp"), Path("dangling-link.bmp")));

    // Opening a FIFO that no one writes to would block: the alarm ends the test instead.
    ::alarm(20);
    EXPECT_TRUE(LoadUserImages(Path("image-link.bmp")));
    EXPECT_FALSE(LoadUserImages(Path("fifo.bmp")));
    EXPECT_FALSE(LoadUserImages(Path("fifo-link.bmp")));
    EXPECT_FALSE(LoadUserImages(Path("dangling-link.bmp")));
    EXPECT_FALSE(LoadUserImages(Path("missing.bmp")));
    EXPECT_FALSE(LoadUserImages(m_dir.path()));
    EXPECT_FALSE(LoadUserImages("/dev/zero"));
    EXPECT_FALSE(LoadUserImages(QString()));
    ::alarm(0);
}

} // namespace
} // namespace tesu
