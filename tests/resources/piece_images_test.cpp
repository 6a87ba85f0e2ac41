/*
 * Checks the embedded piece bitmaps, first one by one and then against each other. Each entry of
 * kPieces pairs a resource id with probes, points whose exact colour is known, and the PieceImage
 * tests run once for every entry, reading the header, the stored pixels, the outline, the probes
 * and the blended edges. Probes for a second image are derived from those of the first by
 * inverting, mirroring or turning them. The last two tests need no probes and compare whole
 * images.
 */
#include "platform/draw/gdi.h"
#include "resources/resource.h"

#include <QFile>
#include <QImage>
#include <QResource>
#include <QString>
#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace tesu {
namespace {

constexpr int kSize = 80;
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kGrey = 0xFF969696; // RGB(150, 150, 150)
// The last row has this colour instead of the black of the other three edges.
constexpr QRgb kBottomEdge = 0xFF404040;

QString PiecePath(UINT id) {
    return QString(":/bitmaps/%1.bmp").arg(id);
}

// An image that cannot be read comes back null, with size 0 by 0, so callers check isNull or the
// size before they read pixels.
QImage LoadPiece(UINT id) {
    return QImage(PiecePath(id));
}

// qRgb sets alpha to 255, so the result compares equal to an opaque pixel: 0xFFFFFFFF becomes
// 0xFF000000.
QRgb Inverted(QRgb c) {
    return qRgb(255 - qRed(c), 255 - qGreen(c), 255 - qBlue(c));
}

struct Probe {
    int x;
    int y;
    QRgb colour;
};
using Probes = std::vector<Probe>;

// Takes its probes by value, as the two functions below do, so the shared tables stay unchanged.
Probes InvertedColours(Probes probes) {
    for (Probe& p : probes) {
        p.colour = Inverted(p.colour);
    }
    return probes;
}

// The same colours at the points mirrored top to bottom, row y going to row sum - y.
Probes MirroredTopToBottom(Probes probes, int sum) {
    for (Probe& p : probes) {
        // With sum 79 the whole image flips, row 0 going to row 79. With sum 80 the flip is about
        // row 40: row 24 goes to 56, and row 0 would land outside the image.
        p.y = sum - p.y;
    }
    return probes;
}

Probes HalfTurnInverted(Probes probes) {
    for (Probe& p : probes) {
        // The new probe is complete before it is assigned, so reading p on the right is fine. A
        // black point at (50, 60) becomes a white one at (29, 19).
        p = {kSize - 1 - p.x, kSize - 1 - p.y, Inverted(p.colour)};
    }
    return probes;
}

// Points two pixels inside and outside each edge of the figures, and points in their holes and
// gaps (the ring's hole).
const Probes kRing = {
    {39, 39, kWhite}, {27, 40, kWhite}, {51, 40, kWhite}, {39, 27, kWhite}, {39, 51, kWhite},
    {23, 40, kBlack}, {55, 40, kBlack}, {39, 23, kBlack}, {39, 55, kBlack}, {13, 40, kBlack},
    {65, 40, kBlack}, {39, 14, kBlack}, {39, 65, kBlack}, {9, 40, kWhite},  {69, 40, kWhite},
    {39, 10, kWhite}, {39, 69, kWhite}, {15, 15, kWhite}, {64, 64, kWhite},
};
const Probes kSquare = {
    {40, 40, kBlack}, {19, 17, kBlack}, {61, 17, kBlack}, {19, 61, kBlack}, {61, 61, kBlack},
    {15, 40, kWhite}, {65, 40, kWhite}, {40, 13, kWhite}, {40, 65, kWhite},
};
const Probes kStar = {
    {40, 40, kBlack}, {39, 13, kBlack}, {67, 40, kBlack}, {39, 67, kBlack}, {13, 40, kBlack},
    {50, 29, kBlack}, {29, 29, kBlack}, {29, 51, kBlack}, {50, 51, kBlack}, {39, 4, kWhite},
    {76, 40, kWhite}, {39, 76, kWhite}, {3, 40, kWhite},  {56, 24, kWhite}, {23, 24, kWhite},
    {23, 57, kWhite}, {56, 57, kWhite},
};
const Probes kDisk = {
    {40, 40, kBlack}, {13, 40, kBlack}, {65, 40, kBlack}, {39, 14, kBlack}, {39, 65, kBlack},
    {9, 40, kWhite},  {69, 40, kWhite}, {39, 10, kWhite}, {39, 69, kWhite}, {15, 15, kWhite},
};
// A black figure on grey ground, where the figures above stand on white.
const Probes kTriangleUp = {
    {39, 24, kBlack}, {39, 40, kBlack}, {20, 56, kBlack}, {58, 56, kBlack}, {39, 16, kGrey},
    {39, 61, kGrey},  {14, 56, kGrey},  {64, 56, kGrey},  {25, 30, kGrey},  {53, 30, kGrey},
};
const Probes kCircledTriangleUp = {
    {38, 22, kWhite}, {38, 40, kWhite}, {20, 51, kWhite}, {56, 51, kWhite}, {38, 60, kBlack},
    {20, 30, kBlack}, {56, 30, kBlack}, {12, 40, kBlack}, {64, 40, kBlack}, {8, 40, kGrey},
    {68, 40, kGrey},  {38, 9, kGrey},   {38, 70, kGrey},  {14, 16, kGrey},  {63, 64, kGrey},
};
const Probes kHorse = {
    {50, 60, kBlack}, {40, 30, kBlack}, {25, 28, kBlack}, {40, 16, kBlack}, {16, 33, kBlack},
    {30, 70, kBlack}, {20, 45, kWhite}, {65, 40, kWhite}, {15, 20, kWhite}, {50, 8, kWhite},
    {20, 77, kWhite}, {8, 32, kWhite},  {27, 38, kWhite}, {70, 70, kWhite}, {31, 23, kBlack},
};

struct PieceCase {
    std::string name;
    UINT id;
    Probes probes;
    // False where the figure's edges run along pixel edges and need no blending.
    bool slantedEdges = true;
};

// Copies the probe tables when it is initialised, so it has to stay below them. The triangles keep
// their colours and are mirrored, as inverting would also change their grey ground.
const std::vector<PieceCase> kPieces = {
    {"Ring1", 313, kRing},
    {"Ring2", 314, InvertedColours(kRing)},
    {"Square1", 315, kSquare, false},
    {"Square2", 316, InvertedColours(kSquare), false},
    {"Star1", 317, kStar},
    {"Star2", 318, InvertedColours(kStar)},
    {"Disk1", 319, kDisk},
    {"Disk2", 320, InvertedColours(kDisk)},
    {"Triangle1", 321, kTriangleUp},
    {"Triangle2", 322, MirroredTopToBottom(kTriangleUp, 80)},
    {"CircledTriangle1", 323, kCircledTriangleUp},
    {"CircledTriangle2", 324, MirroredTopToBottom(kCircledTriangleUp, 79)},
    {"Horse1", 325, kHorse},
    {"Horse2", 326, HalfTurnInverted(kHorse)},
};

std::uint32_t LittleEndian(const QByteArray& bytes, int offset, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        // Goes from the highest byte down, so 50 00 00 00 in hex gives 80. The cast keeps a byte
        // of 0x80 or more from being sign-extended over the bits already gathered.
        value = value << 8 | static_cast<std::uint8_t>(bytes[offset + i]);
    }
    return value;
}

void PrintTo(const PieceCase& piece, std::ostream* os) {
    *os << piece.name;
}

class PieceImage : public testing::TestWithParam<PieceCase> {};

TEST_P(PieceImage, IsAn80By80BitmapOf24BitsEmbedded) {
    QFile file(PiecePath(GetParam().id));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A BMP file starts with a file header of 14 bytes and an info header of 40; width, height and
    // bits per pixel are at offsets 18, 22 and 28.
    const QByteArray header = file.read(54);
    ASSERT_EQ(header.size(), 54);
    EXPECT_EQ(header.left(2), "BM");
    EXPECT_EQ(LittleEndian(header, 18, 4), 80u);
    // The height is signed: a negative one means that the rows are stored from the top down, so
    // both signs describe 80 rows.
    const auto height = static_cast<std::int32_t>(LittleEndian(header, 22, 4));
    EXPECT_TRUE(height == 80 || height == -80) << height;
    EXPECT_EQ(LittleEndian(header, 28, 2), 24u);

    const QImage image = LoadPiece(GetParam().id);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(kSize, kSize));
}

// Stored uncompressed, the view's bitmap is a copy of the file's rows: the pixels Qt's reader
// gives.
TEST_P(PieceImage, LoadsAsACopyOfItsStoredPixels) {
    EXPECT_EQ(QResource(PiecePath(GetParam().id)).compressionAlgorithm(), QResource::NoCompression);
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadBitmap(GetParam().id));
    EXPECT_EQ(bitmap.Image().format(), QImage::Format_RGB32);
    // The reader's image is brought to the bitmap's format first, so that the comparison is about
    // pixels alone.
    EXPECT_EQ(bitmap.Image(), LoadPiece(GetParam().id).convertToFormat(QImage::Format_RGB32));
}

TEST_P(PieceImage, HasTheDarkOutlineAlongAllFourEdges) {
    const QImage image = LoadPiece(GetParam().id);
    ASSERT_EQ(image.size(), QSize(kSize, kSize));
    for (int i = 0; i < kSize; ++i) {
        EXPECT_EQ(image.pixel(i, 0), kBlack) << "top, x " << i;
        EXPECT_EQ(image.pixel(i, kSize - 1), kBottomEdge) << "bottom, x " << i;
    }
    // Stops before the last row, whose two corners have the bottom edge's colour.
    for (int y = 0; y < kSize - 1; ++y) {
        EXPECT_EQ(image.pixel(0, y), kBlack) << "left, y " << y;
        EXPECT_EQ(image.pixel(kSize - 1, y), kBlack) << "right, y " << y;
    }
}

TEST_P(PieceImage, ShowsGroundAndFigureWhereTheyBelong) {
    const QImage image = LoadPiece(GetParam().id);
    ASSERT_EQ(image.size(), QSize(kSize, kSize));
    for (const Probe& p : GetParam().probes) {
        EXPECT_EQ(image.pixel(p.x, p.y), p.colour) << "at (" << p.x << ", " << p.y << ")";
    }
}

// Slanted and curved edges blend into the ground instead of stepping from one colour to the
// other.
TEST_P(PieceImage, BlendsSlantedFigureEdges) {
    const QImage image = LoadPiece(GetParam().id);
    ASSERT_EQ(image.size(), QSize(kSize, kSize));
    int blended = 0;
    // Leaves the outline out: the bottom edge's colour is none of the three below and would count
    // as blended.
    for (int y = 1; y < kSize - 1; ++y) {
        for (int x = 1; x < kSize - 1; ++x) {
            const QRgb c = image.pixel(x, y);
            // The comparison adds 1 for a pixel that is neither white, black nor grey, and 0
            // otherwise.
            blended += c != kWhite && c != kBlack && c != kGrey;
        }
    }
    if (GetParam().slantedEdges) {
        EXPECT_GT(blended, 40);
    } else {
        EXPECT_EQ(blended, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(AllFourteen, PieceImage, testing::ValuesIn(kPieces),
                         [](const testing::TestParamInfo<PieceCase>& info) {
                             // GoogleTest puts this into the test's name, so the names in kPieces
                             // must be unique and free of spaces and punctuation.
                             return info.param.name;
                         });

// Inside the outline, player 2's image of these kinds is player 1's in exchanged colours,
// pixel for pixel, the Horse also turned by half a turn.
TEST(PieceImages, SecondPlayersAreTheFirstPlayersInverted) {
    struct Pair {
        UINT first;
        UINT second;
        bool halfTurn;
    };
    // Ids 321 to 324 are left out, since their second images are mirrored and not inverted.
    for (const Pair pair : {Pair{313, 314, false}, Pair{315, 316, false}, Pair{317, 318, false},
                            Pair{319, 320, false}, Pair{325, 326, true}}) {
        SCOPED_TRACE(pair.second);
        const QImage first = LoadPiece(pair.first);
        const QImage second = LoadPiece(pair.second);
        ASSERT_EQ(first.size(), QSize(kSize, kSize));
        ASSERT_EQ(second.size(), QSize(kSize, kSize));
        // Counted, so that a wrong image gives one failure and not one for each of its pixels.
        int differing = 0;
        // The outline is not exchanged between the players: it is black at the top in both images,
        // where inversion would ask for white.
        for (int y = 1; y < kSize - 1; ++y) {
            for (int x = 1; x < kSize - 1; ++x) {
                const QRgb expected = Inverted(first.pixel(x, y));
                // For the half turn, pixel (1, 1) of the first image is compared with (78, 78) of
                // the second.
                const QRgb actual =
                    pair.halfTurn ? second.pixel(kSize - 1 - x, kSize - 1 - y) : second.pixel(x, y);
                differing += actual != expected;
            }
        }
        EXPECT_EQ(differing, 0);
    }
}

TEST(PieceImages, NoTwoAreAlike) {
    std::vector<QImage> images;
    for (UINT id = IDB_PIECE_FIRST; id <= IDB_PIECE_LAST; ++id) {
        images.push_back(LoadPiece(id));
        // Stops at the first id that does not load, before a null image can enter the comparisons.
        ASSERT_FALSE(images.back().isNull()) << id;
    }
    ASSERT_EQ(images.size(), IDB_PIECE_COUNT);
    for (std::size_t i = 0; i < images.size(); ++i) {
        // Starting after i compares each pair once and no image with itself.
        for (std::size_t j = i + 1; j < images.size(); ++j) {
            EXPECT_NE(images[i], images[j])
                << IDB_PIECE_FIRST + i << " and " << IDB_PIECE_FIRST + j;
        }
    }
}

} // namespace
} // namespace tesu
