// What the full repaint puts on the screen, pixel by pixel.

#include "resources/resource.h"
#include "view_fixture.h"

#include <map>
#include <set>

namespace tesu::test {
namespace {

// qRgb fills the alpha byte with 0xFF, so these constants equal only pixels that are fully opaque
// as well.
const QRgb kGreen = qRgb(100, 200, 100);
const QRgb kPanel = qRgb(240, 240, 240);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);

struct Box {
    int left, top, right, bottom; // right and bottom exclusive
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// A cell or slot takes 88 pixels plus a 2-pixel line, so the board's five columns need 5 * 90 + 2
// = 452 pixels, 280 up to 732, and a hand's three need 272.
const Box kHand2{2, 2, 274, 364};
const Box kBoard{280, 2, 732, 454};
const Box kHand1{738, 92, 1010, 454};
const Box kLabel1{738, 68, 808, 88};
const Box kLabel2{4, 364, 74, 384};
const Box kTurnText{20, 456, 100, 496};
const Box kSideText{454, 456, 730, 496};
const Box kBannerText{740, 456, 1010, 496};

// The point must already be inside b: one to the left of the box or above it passes these
// comparisons too, so the caller checks Contains first.
bool OnBorder(const Box& b, int x, int y) {
    return x < b.left + 2 || x >= b.right - 2 || y < b.top + 2 || y >= b.bottom - 2;
}
// Holds the board's inner separators only, 2 pixels wide and 90 apart: 280 + 90 gives columns 370
// and 371. A listed row or column matches across the whole window, so the result means something
// only for points on the board.
bool OnGrid(int x, int y) {
    static const std::set<int> lines{92, 93, 182, 183, 272, 273, 362, 363};
    static const std::set<int> columns{370, 371, 460, 461, 550, 551, 640, 641};
    return lines.count(y) != 0 || columns.count(x) != 0;
}

class RenderingTest : public ViewTest {
protected:
    // The colours present in a box, with their counts.
    std::map<QRgb, int> Colours(const Box& b) const {
        std::map<QRgb, int> seen;
        const QImage shown = Surface();
        for (int y = b.top; y < b.bottom; ++y)
            for (int x = b.left; x < b.right; ++x)
                ++seen[PixelOf(shown, x, y)];
        return seen;
    }
    // The image square at (x, y) shows exactly the piece image of code.
    void ExpectImageAt(int x, int y, PieceCode code) const {
        // The expected pixels come from the bitmap resource itself. A failed load ends this helper
        // but not the test that called it.
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.LoadBitmap(IDB_PIECE_FIRST + static_cast<UINT>(ImageIndexOf(code))));
        const QImage& image = bitmap.Image();
        // Mismatches are counted, so a wrong image gives one failure instead of up to 6400.
        int wrong = 0;
        const QImage shown = Surface();
        for (int dy = 0; dy < 80; ++dy)
            for (int dx = 0; dx < 80; ++dx)
                wrong += PixelOf(shown, x + dx, y + dy) != (image.pixel(dx, dy) | 0xFF000000u);
        EXPECT_EQ(wrong, 0) << "image of code " << int(code) << " at " << x << "," << y;
    }
    // Every pixel of the 88 x 88 square around image origin (x, y) is the panel colour,
    // except the image square itself when skipImage.
    void ExpectEmptyPlace(int x, int y, bool skipImage) const {
        int wrong = 0;
        const QImage shown = Surface();
        // The square reaches 4 pixels past the image on each side: for x = 646 it covers 642 to
        // 729 and stops just short of the board's border at 730.
        for (int py = y - 4; py < y + 84; ++py)
            for (int px = x - 4; px < x + 84; ++px) {
                const bool inImage = px >= x && px < x + 80 && py >= y && py < y + 80;
                if (!(skipImage && inImage))
                    wrong += PixelOf(shown, px, py) != kPanel;
            }
        EXPECT_EQ(wrong, 0) << "place at " << x << "," << y;
    }
};

TEST_F(RenderingTest, FieldPanelsBordersAndGridLieExactlyWhereTheLayoutSays) {
    const QImage shown = Surface();
    for (int y = 0; y < 456; ++y)
        for (int x = 0; x < 1012; ++x) {
            SCOPED_TRACE(::testing::Message() << x << "," << y);
            // The panels do not overlap, so the order of these checks does not matter; nullptr
            // stands for the field around them.
            const Box* panel = kHand2.Contains(x, y)   ? &kHand2
                               : kBoard.Contains(x, y) ? &kBoard
                               : kHand1.Contains(x, y) ? &kHand1
                                                       : nullptr;
            if (panel == nullptr) {
                // The label boxes mix text with green, so their pixels are left to the text test.
                if (!kLabel1.Contains(x, y) && !kLabel2.Contains(x, y)) {
                    ASSERT_EQ(PixelOf(shown, x, y), kGreen);
                }
            } else if (OnBorder(*panel, x, y) || (panel == &kBoard && OnGrid(x, y))) {
                ASSERT_EQ(PixelOf(shown, x, y), kBlack);
            }
        }
}

TEST_F(RenderingTest, InitialPositionShowsEachPieceAtItsImageOriginAndEmptyPlacesInPanelGrey) {
    for (int file = 0; file < 5; ++file)
        for (int rank = 0; rank < 5; ++rank) {
            // File 0 is the rightmost column and ranks run downwards: file 4, rank 0 has its image
            // at (286, 8) and sits at board index 20.
            const int x = 646 - 90 * file, y = 8 + 90 * rank;
            const PieceCode code = m_doc.m_board[5 * file + rank];
            ExpectEmptyPlace(x, y, code != 0);
            if (code != 0)
                ExpectImageAt(x, y, code);
        }
    // Hand panels: the whole interior is panel grey when the hands are empty.
    for (const Box& b : {kHand1, kHand2}) {
        // Trimming the 2-pixel border leaves the inside of the panel. A single colour there also
        // shows that hand panels, unlike the board, have no separator lines.
        const auto seen = Colours({b.left + 2, b.top + 2, b.right - 2, b.bottom - 2});
        EXPECT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen.begin()->first, kPanel);
    }
}

TEST_F(RenderingTest, TextsAreBlackOnTheirBackgroundAndTheRestOfTheStripIsUndrawn) {
    struct Case {
        Box box;
        QRgb background;
    };
    for (const Case& c : {Case{kLabel1, kGreen}, Case{kLabel2, kGreen}, Case{kTurnText, kWhite},
                          Case{kSideText, kWhite}, Case{kBannerText, kWhite}}) {
        const auto seen = Colours(c.box);
        // Without a minimum of black pixels, a box where no text was drawn would pass the colour
        // check below. That check in turn rejects blended edge colours, so the text must be drawn
        // without smoothing.
        EXPECT_GT(seen.count(kBlack) ? seen.at(kBlack) : 0, 10) << c.box.left << "," << c.box.top;
        for (const auto& [colour, count] : seen)
            EXPECT_TRUE(colour == kBlack || colour == c.background)
                << std::hex << colour << " in text at " << std::dec << c.box.left;
    }
    // The strip below the field is white wherever no text is drawn.
    const QImage shown = Surface();
    for (int y = 456; y < 496; ++y)
        for (int x = 0; x < 1012; ++x)
            if (!kTurnText.Contains(x, y) && !kSideText.Contains(x, y) &&
                !kBannerText.Contains(x, y)) {
                ASSERT_EQ(PixelOf(shown, x, y), kWhite) << x << "," << y;
            }
}

TEST_F(RenderingTest, TurnTextsFollowTheState) {
    // QImage::copy makes its own pixels, so the later repaints cannot change these two references.
    const QImage first = Surface().copy(20, 456, 80, 40);
    const QImage side1 = Surface().copy(454, 456, 276, 40);
    m_view->SetTurnState({.m_player = 2, .m_turn = 300});
    Repaint();
    EXPECT_NE(Surface().copy(20, 456, 80, 40), first);
    EXPECT_NE(Surface().copy(454, 456, 276, 40), side1);
    // Going back to the default state must restore both strips exactly, which fails if the repaint
    // leaves any trace of the texts for turn 300 and player 2.
    m_view->SetTurnState({});
    Repaint();
    EXPECT_EQ(Surface().copy(20, 456, 80, 40), first);
    EXPECT_EQ(Surface().copy(454, 456, 276, 40), side1);
}

TEST_F(RenderingTest, AWindowLargerThanTheLayoutShowsWhiteBeyondIt) {
    Widget()->resize(1100, 560);
    // The resize has to be processed and the window updated before the surface is read, or the
    // image could still have its old size.
    QApplication::processEvents();
    m_view->UpdateWindow();
    const QImage shown = Surface();
    ASSERT_EQ(shown.width(), 1100);
    // Rows above 496 are checked only from column 1012, right of the layout; rows from 496 down
    // are checked over their full width.
    for (int y = 0; y < 560; ++y)
        for (int x = (y < 496 ? 1012 : 0); x < 1100; ++x)
            ASSERT_EQ(PixelOf(shown, x, y), kWhite) << x << "," << y;
    // A completely white window would pass the loop, so this pixel of the field, just under the
    // board, proves the layout was still drawn.
    EXPECT_EQ(Pixel(500, 455), kGreen);
}

TEST_F(RenderingTest, HandPiecesShowOnlyTheOwnersHoldableCodes) {
    // A slot index is 4 * col + row, so 11 is column 2, row 3 and 5 is column 1, row 1.
    m_doc.m_hand1[0] = 21;
    m_doc.m_hand1[11] = 51;
    m_doc.m_hand2[11] = 22;
    m_doc.m_hand2[3] = 52;
    m_doc.m_hand1[5] = 61; // never reaches a hand: left as the panel drew it
    m_doc.m_hand2[4] = 11;
    Repaint();
    ExpectImageAt(924, 98, 21);        // player 1, col 0 row 0
    ExpectImageAt(924 - 180, 368, 51); // player 1, col 2 row 3
    ExpectImageAt(188 - 180, 278, 22); // player 2, col 2 row 3
    ExpectImageAt(188, 278, 52);       // player 2, col 0 row 3
    // Passing false checks the image square too, so nothing may be drawn for code 61 in slot 5 or,
    // below, for code 11 in slot 4.
    ExpectEmptyPlace(924 - 90, 188, false);
    ExpectEmptyPlace(188 - 90, 8, false);
}

TEST_F(RenderingTest, NoDocumentDrawsNothingAtAll) {
    m_view->SetDocument(nullptr);
    Repaint();
    const auto seen = Colours({0, 0, 1012, 496});
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen.begin()->first, kWhite);
}

} // namespace
} // namespace tesu::test
