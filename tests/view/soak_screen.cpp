/*
 * Checks a painted surface against a document and a view by comparing chosen pixels of each place
 * and the full text strips. SampleImages picks the points and records the colour every piece image
 * and the empty panel has there, while LearnTexts keeps copies of the strips painted for each turn
 * and player. Shows relies on both having run, then walks the board, the two hands and the strips,
 * and stops at the first difference after reporting it as a test failure.
 */
#include "soak_screen.h"

#include <QString>
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

namespace tesu::test {
namespace {

const QRgb kPanel = qRgb(240, 240, 240);
const QRgb kSelection = qRgb(255, 170, 170);
const QRgb kDestination = qRgb(170, 170, 255);

const QPoint kTurnStrip(20, 456);
const QSize kTurnStripSize(80, 40);
const QPoint kSideStrip(454, 456);
const QSize kSideStripSize(276, 40);

// Top-left of the 80 x 80 image square of a board cell or hand slot.
QPoint CellOrigin(int file, int rank) {
    // Files run from right to left, so file 4, rank 3 starts at (286, 278).
    return {646 - 90 * file, 8 + 90 * rank};
}
// Any player other than 1 gets the left panel. Column 0 is the rightmost in both: player 1's
// column 2, row 3 starts at (744, 368), player 2's at (8, 278).
QPoint HandOrigin(int player, int col, int row) {
    return player == 1 ? QPoint(924 - 90 * col, 98 + 90 * row)
                       : QPoint(188 - 90 * col, 8 + 90 * row);
}

} // namespace

// A regular grid of samples, plus a pixel for every pair of images the grid does not separate.
void ScreenModel::SampleImages() {
    // Entry 0 is the bare panel and entry 1 + i the piece image with index i; Shows looks up its
    // expected colours by the same numbering.
    std::array<QImage, 15> images;
    images[0] = QImage(80, 80, QImage::Format_RGB32);
    images[0].fill(kPanel);
    for (int i = 0; i < 14; ++i) {
        images[1 + i] = QImage(QStringLiteral(":/bitmaps/%1.bmp").arg(313 + i))
                            .convertToFormat(QImage::Format_RGB32);
        // A bitmap that fails to load has size 0 x 0, so it is caught here before its pixels are
        // read.
        ASSERT_EQ(images[1 + i].size(), QSize(80, 80)) << "image " << 313 + i;
    }
    auto at = [&](int image, QPoint p) { return images[image].pixel(p) | 0xFF000000u; };
    // Coordinates 4, 12, up to 76 give 10 x 10 = 100 points.
    for (int y = 4; y < 80; y += 8)
        for (int x = 4; x < 80; x += 8)
            m_imageSamples.push_back({x, y});
    for (int i = 0; i < 15; ++i)
        for (int j = i + 1; j < 15; ++j) {
            auto separates = [&](QPoint p) { return at(i, p) != at(j, p); };
            // The list grows during the loop, so a pixel added for one pair can also settle later
            // pairs.
            if (std::any_of(m_imageSamples.begin(), m_imageSamples.end(), separates))
                continue;
            // Scans row by row for the first differing pixel; n = 85 is the point (5, 1).
            for (int n = 0; n < 80 * 80; ++n)
                if (separates({n % 80, n / 80})) {
                    m_imageSamples.push_back({n % 80, n / 80});
                    break;
                }
            // If the scan found nothing, the last sample is one that does not tell the pair apart,
            // so two identical images fail here.
            ASSERT_TRUE(separates(m_imageSamples.back())) << "images " << i << " and " << j;
        }
    // Runs only once the sample list is complete, because Shows pairs colours and points by index.
    for (int i = 0; i < 15; ++i)
        for (QPoint p : m_imageSamples)
            m_expectedImages[i].push_back(at(i, p));

    // Each of the three rows and columns of the frame, at its corners, quarters and middle.
    for (int d = 1; d <= 3; ++d)
        for (int along : {-d, 20, 40, 60, 79 + d}) {
            // For d = 2 these are rows and columns -2 and 81, just outside the image. Corner
            // points are added twice, which does no harm.
            m_frameSamples.push_back({along, -d});
            m_frameSamples.push_back({along, 79 + d});
            m_frameSamples.push_back({-d, along});
            m_frameSamples.push_back({79 + d, along});
        }
    // The outermost ring of the 88 x 88 square, which no frame reaches.
    for (int along : {-4, 40, 83}) {
        m_marginSamples.push_back({along, -4});
        m_marginSamples.push_back({along, 83});
        m_marginSamples.push_back({-4, along});
        m_marginSamples.push_back({83, along});
    }
}

void ScreenModel::LearnTexts(const std::function<QImage(int turn, int player)>& repaint) {
    // Each strip is learnt while the other value stays at 1, so the turn strip must not depend on
    // the player, nor the side strip on the turn.
    for (int turn = 1; turn <= kDrawTurn; ++turn)
        m_turnStrips[turn] = repaint(turn, 1).copy(QRect(kTurnStrip, kTurnStripSize));
    for (int player : {1, 2})
        m_sideStrips[player] = repaint(1, player).copy(QRect(kSideStrip, kSideStripSize));
}

bool ScreenModel::Shows(const QImage& surface, const CTESUDoc& doc, const CTESUView& v,
                        bool framesShown, const std::string& where) const {
    // Pixels are read straight from memory without bounds checks, so the surface must hold 32-bit
    // pixels and cover the whole layout.
    const uchar* bits = surface.constBits();
    const qsizetype stride = surface.bytesPerLine();
    auto pixel = [&](QPoint p) {
        return reinterpret_cast<const QRgb*>(bits + p.y() * stride)[p.x()] | 0xFF000000u;
    };
    // When this is false every frame sample must be panel grey, so a frame left over from an
    // earlier selection is reported.
    const bool frames = v.GetSelection().m_pieceSelected == 1 && framesShown;
    // Checks one place from the inside out: the image, the three rings where a frame may lie, then
    // the outer ring that must stay grey.
    auto check = [&](QPoint origin, PieceCode code, QRgb frame, const char* place, int a, int b) {
        const std::vector<QRgb>& image = m_expectedImages[code == 0 ? 0 : 1 + ImageIndexOf(code)];
        for (std::size_t i = 0; i < m_imageSamples.size(); ++i)
            if (pixel(origin + m_imageSamples[i]) != image[i]) {
                ADD_FAILURE() << where << place << " " << a << "," << b << " does not show "
                              << (code == 0 ? std::string("the empty panel")
                                            : "the image of code " + std::to_string(code));
                return false;
            }
        for (QPoint p : m_frameSamples)
            if (pixel(origin + p) != frame) {
                ADD_FAILURE() << where << place << " " << a << "," << b << ": frame pixel " << p.x()
                              << "," << p.y() << " is " << std::hex << pixel(origin + p)
                              << ", expected " << frame;
                return false;
            }
        for (QPoint p : m_marginSamples)
            if (pixel(origin + p) != kPanel) {
                ADD_FAILURE() << where << place << " " << a << "," << b
                              << ": the square's edge is painted over";
                return false;
            }
        return true;
    };
    // With a hand piece selected there is no source cell, so the from-file and from-rank are
    // ignored below.
    const bool handSelected =
        v.GetSelection().m_handSelected1 == 1 || v.GetSelection().m_handSelected2 == 1;
    for (int file = 0; file < kFiles; ++file)
        for (int rank = 0; rank < kRanks; ++rank) {
            const int cell = CellIndex(file, rank);
            QRgb frame = kPanel;
            // A legal destination takes precedence over the selected cell if both apply.
            if (frames && v.GetLegalMarks()[cell] == 1)
                frame = kDestination;
            else if (frames && !handSelected && file == v.GetSelection().m_fromFile &&
                     rank == v.GetSelection().m_fromRank)
                frame = kSelection;
            if (!check(CellOrigin(file, rank), doc.m_board[cell], frame, "cell", file, rank))
                return false;
        }
    for (int player : {1, 2})
        for (int col = 0; col < kHandCols; ++col)
            for (int row = 0; row < kHandRows; ++row) {
                // Hand slots are never destinations, so a slot is either framed as the selection
                // or not framed.
                const bool selected =
                    frames && (player == 1 ? v.GetSelection().m_handSelected1 == 1 &&
                                                 v.GetSelection().m_handCol1 == col &&
                                                 v.GetSelection().m_handRow1 == row
                                           : v.GetSelection().m_handSelected2 == 1 &&
                                                 v.GetSelection().m_handCol2 == col &&
                                                 v.GetSelection().m_handRow2 == row);
                const Hand& hand = player == 1 ? doc.m_hand1 : doc.m_hand2;
                if (!check(HandOrigin(player, col, row), hand[SlotIndex(col, row)],
                           selected ? kSelection : kPanel,
                           player == 1 ? "hand 1 slot" : "hand 2 slot", col, row))
                    return false;
            }
    // Compares whole rows, since the two images may have different strides. Unlike the pixel
    // lambda, memcmp includes the alpha byte, so both must store it alike.
    auto sameStrip = [&](const QImage& expected, QPoint at, const char* what) {
        const qsizetype bytes = expected.width() * 4;
        for (int y = 0; y < expected.height(); ++y)
            if (std::memcmp(bits + (at.y() + y) * stride + at.x() * 4, expected.constScanLine(y),
                            bytes) != 0) {
                ADD_FAILURE() << where << what << " differs in its row " << y;
                return false;
            }
        return true;
    };
    // The turn must lie in 1 to kDrawTurn and the player be 1 or 2, the entries LearnTexts fills.
    return sameStrip(m_turnStrips[v.GetTurnState().m_turn], kTurnStrip, "the turn counter") &&
           sameStrip(m_sideStrips[v.GetTurnState().m_player], kSideStrip, "the side-to-move text");
}

} // namespace tesu::test
