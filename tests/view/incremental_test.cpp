// The small drawing operations after each click: exactly the pixels they should change.

#include "view_fixture.h"

#include <set>
#include <utility>

namespace tesu::test {
namespace {

using PixelSet = std::set<std::pair<int, int>>;

// Frames are found by comparing pixels, so both frame colours must differ from the panel grey, or
// ChangedSince would miss them. Painting a frame over in kPanel is also how it is erased.
const QRgb kPanel = qRgb(240, 240, 240);
const QRgb kSelection = qRgb(255, 170, 170);
const QRgb kDestination = qRgb(170, 170, 255);

// Files count from right to left, 90 pixels apart: file 0 starts at x = 646 and file 4 at 646 -
// 360 = 286. Ranks count downwards from y = 8.
QPoint CellOrigin(int file, int rank) {
    return {646 - 90 * file, 8 + 90 * rank};
}
// Columns count leftwards here too, and the top row lies level with rank 1 of the board, at y =
// 98.
QPoint Hand1Origin(int col, int row) {
    return {924 - 90 * col, 98 + 90 * row};
}
// Row 0 lies level with rank 0. Column 2 is the outermost, at x = 188 - 180 = 8.
QPoint Hand2Origin(int col, int row) {
    return {188 - 90 * col, 8 + 90 * row};
}

// The three pixel columns and rows around the image square at origin.
PixelSet FrameRing(QPoint o) {
    // Scans the 86 x 86 square and leaves out the 80 x 80 image, which gives 7396 - 6400 = 996
    // pixels.
    PixelSet ring;
    for (int y = o.y() - 3; y <= o.y() + 82; ++y)
        for (int x = o.x() - 3; x <= o.x() + 82; ++x)
            if (x < o.x() || x >= o.x() + 80 || y < o.y() || y >= o.y() + 80)
                ring.insert({x, y});
    return ring;
}

PixelSet Square(QPoint o, int size) {
    PixelSet square;
    for (int y = o.y(); y < o.y() + size; ++y)
        for (int x = o.x(); x < o.x() + size; ++x)
            square.insert({x, y});
    return square;
}

// The 88 x 88 square around the image square at origin.
PixelSet SlotSquare(QPoint o) {
    // This fills a cell exactly up to its grid lines. Cell (1,3) has its origin at x = 556, so the
    // square covers 552 to 639, between the lines at 550-551 and 640-641. The frame is three
    // pixels wide and leaves one pixel of panel before the line.
    return Square({o.x() - 4, o.y() - 4}, 88);
}

PixelSet Union(std::initializer_list<PixelSet> sets) {
    PixelSet all;
    for (const PixelSet& s : sets)
        all.insert(s.begin(), s.end());
    return all;
}

bool OnGridOrBorder(int x, int y) {
    // Five cells need six lines in each direction, each two pixels wide and 90 apart, which leaves
    // 88 pixels between them.
    static const std::set<int> rows{2, 3, 92, 93, 182, 183, 272, 273, 362, 363, 452, 453};
    static const std::set<int> cols{280, 281, 370, 371, 460, 461, 550, 551, 640, 641, 730, 731};
    // The bounds are needed because the same coordinates also occur outside the board: (100, 2)
    // shares a row with the top border but lies over player 2's hand.
    const bool inBoard = x >= 280 && x < 732 && y >= 2 && y < 454;
    return inBoard && (rows.count(y) != 0 || cols.count(x) != 0);
}

class IncrementalTest : public ViewTest {
protected:
    // Compares against what the surface shows now, so the snapshot has to be taken before the
    // press under test.
    PixelSet ChangedSince(const QImage& before) const {
        PixelSet changed;
        const QImage shown = Surface();
        for (int y = 0; y < before.height(); ++y)
            for (int x = 0; x < before.width(); ++x)
                if (before.pixel(x, y) != shown.pixel(x, y))
                    changed.insert({x, y});
        return changed;
    }
    void ExpectColour(const PixelSet& pixels, QRgb colour) const {
        // Counts the wrong pixels and checks once, so that a bad frame gives one failure and not
        // hundreds. An empty set passes.
        int wrong = 0;
        const QImage shown = Surface();
        for (auto [x, y] : pixels)
            wrong += PixelOf(shown, x, y) != colour;
        EXPECT_EQ(wrong, 0);
    }
};

TEST_F(IncrementalTest, SelectingABoardPieceFramesItAndExactlyItsDestinations) {
    const QImage before = Surface().copy();
    PressCell(3, 4); // player 1's Star
    const PixelSet selection = FrameRing(CellOrigin(3, 4));
    // The Star slides along both diagonals until the edge: three cells one way, to (0,1), and a
    // single one the other way, to (4,3).
    const PixelSet destinations = Union({FrameRing(CellOrigin(2, 3)), FrameRing(CellOrigin(1, 2)),
                                         FrameRing(CellOrigin(0, 1)), FrameRing(CellOrigin(4, 3))});
    // Set equality checks both directions: a frame pixel left unpainted fails just as a stray one
    // does.
    EXPECT_EQ(ChangedSince(before), Union({selection, destinations}));
    ExpectColour(selection, kSelection);
    ExpectColour(destinations, kDestination);
    EXPECT_EQ(m_view->GetSelection().m_pieceSelected, 1);

    // A right press cancels: every frame is painted over in the panel colour.
    Press(10, 480, Qt::RightButton);
    EXPECT_EQ(Surface(), before);
    EXPECT_EQ(m_view->GetSelection().m_pieceSelected, 0);
}

TEST_F(IncrementalTest, SelectingAHandPieceFramesTheSlotAndEveryEmptyCell) {
    // Player 1 holds a Disk in slot 4 (col 1, row 0).
    m_doc.m_hand1[4] = 41;
    // The Disk was written straight into the document, so it has to be painted before the snapshot
    // is taken.
    Repaint();
    const QImage before = Surface().copy();
    PressHand1(1, 0);
    PixelSet empties;
    for (int f = 0; f < 5; ++f)
        for (int r = 0; r < 5; ++r)
            if (m_doc.m_board[5 * f + r] == 0)
                empties = Union({empties, FrameRing(CellOrigin(f, r))});
    const PixelSet slot = FrameRing(Hand1Origin(1, 0));
    EXPECT_EQ(ChangedSince(before), Union({slot, empties}));
    ExpectColour(slot, kSelection);
    ExpectColour(empties, kDestination);
}

TEST_F(IncrementalTest, AMoveRedrawsOnlyWhatChangedAndLeavesTheScreenAsAFullRepaintWould) {
    PressCell(1, 3); // player 1's Triangle
    const QImage selected = Surface().copy();
    PressCell(1, 2);
    const PixelSet changed = ChangedSince(selected);
    const PixelSet origin = SlotSquare(CellOrigin(1, 3));
    const PixelSet destination = SlotSquare(CellOrigin(1, 2));
    for (auto [x, y] : changed) {
        ASSERT_FALSE(OnGridOrBorder(x, y)) << x << "," << y;
        const bool inStrip = y >= 456;
        ASSERT_TRUE(inStrip || origin.count({x, y}) || destination.count({x, y})) << x << "," << y;
    }
    // The two slot squares hold 2 x 88 x 88 = 15488 pixels, so the limit leaves about 4500 for the
    // texts in the strip.
    EXPECT_LT(changed.size(), 20000u);
    // The checks above bound where pixels changed but not what they became. Comparing with a full
    // repaint catches wrong or stale content inside the allowed area.
    const QImage incremental = Surface().copy();
    Repaint();
    EXPECT_EQ(incremental, Surface());
}

TEST_F(IncrementalTest, AMoveErasesTheOriginWithItsFrameAndCopiesOnlyTheImageSquare) {
    const QImage initial = Surface().copy();
    PressCell(3, 4); // player 1's Star, framed, with four destinations framed
    PressCell(2, 3); // onto an empty destination
    // The whole 88-pixel square must be panel grey, which covers the image, the frame around it
    // and the margin.
    ExpectColour(SlotSquare(CellOrigin(3, 4)), kPanel);
    EXPECT_EQ(Surface().copy(QRect(CellOrigin(2, 3), QSize(80, 80))),
              initial.copy(QRect(CellOrigin(3, 4), QSize(80, 80))));
    // Apart from the texts below the field, only the two image squares differ from the start.
    const PixelSet squares = Union({Square(CellOrigin(3, 4), 80), Square(CellOrigin(2, 3), 80)});
    // The comparison is with the picture before the selection, so a frame left at the origin or at
    // any of the four destinations would show up as a change outside the two squares.
    for (auto [x, y] : ChangedSince(initial))
        ASSERT_TRUE(y >= 456 || squares.count({x, y}) != 0) << x << "," << y;
}

TEST_F(IncrementalTest, HandSlotsFramesAndErasesStayInsideTheirSlotSquares) {
    struct Case {
        int player, col, row;
        QPoint origin;
        CRect panel;
    };
    const CRect hand1{738, 92, 1010, 454};
    const CRect hand2{2, 2, 274, 364};
    // The slots are two diagonally opposite corners of each panel, where a frame drawn too wide
    // would touch the panel's border.
    for (const Case& c :
         {Case{1, 0, 0, Hand1Origin(0, 0), hand1}, Case{1, 2, 3, Hand1Origin(2, 3), hand1},
          Case{2, 0, 3, Hand2Origin(0, 3), hand2}, Case{2, 2, 0, Hand2Origin(2, 0), hand2}}) {
        SCOPED_TRACE(::testing::Message() << c.player << " " << c.col << " " << c.row);
        // Clears the piece dropped on (2,2) by the previous case, so that the cell is empty again
        // and both hands start empty.
        m_view->OnNewGame();
        m_view->SetTurnState({.m_player = c.player});
        Repaint();
        const QRect panel(c.panel.left, c.panel.top, c.panel.Width(), c.panel.Height());
        // Taken before the Disk is put in the hand, as the picture the panel must return to after
        // the drop.
        const QImage emptyPanel = Surface().copy(panel);
        (c.player == 1 ? m_doc.m_hand1 : m_doc.m_hand2)[4 * c.col + c.row] =
            static_cast<PieceCode>(40 + c.player); // a Disk
        Repaint();
        const QImage before = Surface().copy();
        if (c.player == 1)
            PressHand1(c.col, c.row);
        else
            PressHand2(c.col, c.row);
        // A hand selection also frames the empty cells of the board, so only changes within the
        // panel are compared.
        PixelSet inPanel;
        for (auto [x, y] : ChangedSince(before))
            if (panel.contains(x, y))
                inPanel.insert({x, y});
        EXPECT_EQ(inPanel, FrameRing(c.origin));
        PressCell(2, 2); // the drop erases the slot with its frame
        EXPECT_EQ(Surface().copy(panel), emptyPanel);
    }
}

TEST_F(IncrementalTest, TurnCounterRedrawLeavesNoDigitOfTheOldNumber) {
    m_view->SetTurnState({.m_turn = 300});
    Repaint();
    const QImage at300 = Surface().copy(20, 456, 80, 40);
    // Only the state is set, without a repaint, so the move has to replace the longer text with
    // the one for turn 2.
    m_view->SetTurnState({}); // turn 1 again, with "300 turn" still on the screen
    Move(1, 3, 1, 2);
    const QImage at2 = Surface().copy(20, 456, 80, 40);
    // Without this check a counter that was not redrawn at all would be told apart only by the
    // repaint below.
    EXPECT_NE(at2, at300);
    Repaint();
    EXPECT_EQ(Surface().copy(20, 456, 80, 40), at2);
}

TEST_F(IncrementalTest, ARepaintDuringASelectionRemovesTheFramesButKeepsTheSelection) {
    const QImage initial = Surface().copy();
    PressCell(1, 3);
    Repaint();
    EXPECT_EQ(Surface(), initial);
    EXPECT_EQ(m_view->GetSelection().m_pieceSelected, 1);
    // Index 5 * 1 + 2 = 7 is the cell (1,2). The marks live in the view's state and not in the
    // pixels, which is why the next press still makes the move.
    EXPECT_EQ(m_view->GetLegalMarks()[5 * 1 + 2], 1);
    PressCell(1, 2); // still a legal destination: the move is made
    EXPECT_EQ(m_doc.m_board[5 * 1 + 2], 51);
    const QImage incremental = Surface().copy();
    Repaint();
    EXPECT_EQ(incremental, Surface());
}

} // namespace
} // namespace tesu::test
