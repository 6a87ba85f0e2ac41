// The mouse dialogue through real Qt mouse events.

#include "support/when_open.h"
#include "view_fixture.h"

#include <QMenu>
#include <QMouseEvent>

namespace tesu::test {
namespace {

class InputTest : public ViewTest {
protected:
    // One comparable value for the whole selection. The last pressed destination is left out,
    // because it changes even on presses that leave the selection alone.
    struct Selection {
        int piece, from, hand1, hand2, col1, row1, col2, row2;
        bool operator==(const Selection&) const = default;
    };
    Selection Current() const {
        const CTESUView& v = *m_view;
        // The values must follow the order of the fields, and the cell is packed as 5 * file +
        // rank.
        return {v.GetSelection().m_pieceSelected,
                5 * v.GetSelection().m_fromFile + v.GetSelection().m_fromRank,
                v.GetSelection().m_handSelected1,
                v.GetSelection().m_handSelected2,
                v.GetSelection().m_handCol1,
                v.GetSelection().m_handRow1,
                v.GetSelection().m_handCol2,
                v.GetSelection().m_handRow2};
    }
    int MarkCount() const {
        int n = 0;
        // Adding the marks up gives the number of destinations because a marked cell holds 1 and
        // the others 0.
        for (auto m : m_view->GetLegalMarks())
            n += m;
        return n;
    }
};

TEST_F(InputTest, TheCornerPixelsOfTheRegionsSelectTheirCellOrSlot) {
    // This point is the first pixel of the board's right and bottom border lines and still belongs
    // to the corner cell. One pixel further right, at 731, no longer does.
    Press(730, 452); // file 0, rank 4: player 1's Disk
    EXPECT_EQ(m_view->GetSelection().m_pieceSelected, 1);
    EXPECT_EQ(m_view->GetSelection().m_fromFile, 0);
    EXPECT_EQ(m_view->GetSelection().m_fromRank, 4);
    Press(731, 200); // just right of the board: elsewhere, cancels
    EXPECT_EQ(m_view->GetSelection().m_pieceSelected, 0);
    EXPECT_EQ(MarkCount(), 0);

    m_doc.m_hand1[0] = 21;
    Press(1008, 94);
    EXPECT_EQ(m_view->GetSelection().m_handSelected1, 1);
    EXPECT_EQ(m_view->GetSelection().m_handCol1, 0);
    EXPECT_EQ(m_view->GetSelection().m_handRow1, 0);
    Press(900, 93); // just above player 1's panel
    EXPECT_EQ(m_view->GetSelection().m_pieceSelected, 0);

    // The hand of the side to move is the one that can be selected, so the turn passes to player 2
    // before its slots are tried.
    m_view->SetTurnState({.m_player = 2});
    m_doc.m_hand2[8] = 32;
    m_doc.m_hand2[3] = 52;
    Press(4, 4);
    // The second value is left over from the first press: file 0, rank 4 gives 5 * 0 + 4 = 4. A
    // hand selection does not reset it. Slot 8 is column 2, row 0, since slots count 4 * column +
    // row.
    EXPECT_EQ(Current(), (Selection{1, 4, 0, 1, 0, 0, 2, 0}));
    Press(272, 362);
    EXPECT_EQ(Current(), (Selection{1, 4, 0, 1, 0, 0, 0, 3}));
    Press(281, 200);
    EXPECT_EQ(m_view->GetSelection().m_pieceSelected, 0);
}

TEST_F(InputTest, PressesThatChangeNothing) {
    // Nothing selected: the opponent's piece, an empty cell, the opponent's hand.
    const QImage initial = Surface().copy();
    // There is no repaint after this, so the first snapshot remains the picture to compare with.
    m_doc.m_hand2[3] = 52;
    // The points are the centres of player 2's Ring at (2,0), the empty cell (0,2) and the filled
    // slot 3 of player 2's hand.
    for (auto [x, y] : {std::pair{686 - 90 * 2, 48}, {686, 48 + 180}, {228, 48 + 270}})
        Press(x, y);
    EXPECT_EQ(Current(), (Selection{}));
    EXPECT_EQ(Surface(), initial);

    // A board selection: the piece itself, an empty unmarked cell, an unmarked opponent's
    // piece and the opponent's hand panel leave it as it was.
    PressCell(3, 4); // Star
    const QImage selected = Surface().copy();
    const Selection star = Current();
    PressCell(3, 4);
    PressCell(4, 2);
    PressCell(3, 0);
    PressHand2(0, 3);
    EXPECT_EQ(Current(), star);
    EXPECT_EQ(Surface(), selected);
    // The press on (3,0) was stored although it had no effect, and the hand press after it did not
    // overwrite it.
    EXPECT_EQ(m_view->GetSelection().m_toFile, 3); // the last board press is remembered
    EXPECT_EQ(m_view->GetSelection().m_toRank, 0);
}

TEST_F(InputTest, APieceWithoutDestinationsStaysSelectedWithNoMarks) {
    PressCell(1, 4); // the Square is boxed in at the start
    EXPECT_EQ(m_view->GetSelection().m_pieceSelected, 1);
    EXPECT_EQ(MarkCount(), 0);
    // This is the top left corner pixel of the frame around (1,4), at (553, 365). It is read again
    // below to see that the frame was erased when the selection moved.
    EXPECT_EQ(Pixel(646 - 90 - 3, 8 + 360 - 3), qRgb(255, 170, 170));
    PressCell(3, 3); // another own piece takes the selection over
    EXPECT_EQ(m_view->GetSelection().m_fromFile, 3);
    EXPECT_EQ(m_view->GetSelection().m_fromRank, 3);
    EXPECT_EQ(Pixel(646 - 90 - 3, 8 + 360 - 3), qRgb(240, 240, 240));
    EXPECT_EQ(MarkCount(), 1);
}

TEST_F(InputTest, AnEmptySlotOfTheOwnHandEndsABoardSelection) {
    const QImage initial = Surface().copy();
    PressCell(3, 4);
    // The press does not turn into a hand selection, as the slot holds nothing. It clears the
    // Star's frame and those of its destinations.
    PressHand1(0, 0);
    EXPECT_EQ(m_view->GetSelection().m_pieceSelected, 0);
    EXPECT_EQ(m_view->GetSelection().m_handSelected1, 0);
    EXPECT_EQ(MarkCount(), 0);
    EXPECT_EQ(Surface(), initial);
}

TEST_F(InputTest, AHandSelectionMovesToABoardPieceToAnotherSlotOrIsCancelled) {
    m_doc.m_hand1[0] = 21;
    m_doc.m_hand1[4] = 41;
    Repaint();
    const QImage initial = Surface().copy();

    PressHand1(0, 0);
    // A drop may go to any empty cell here: 25 cells less the 14 pieces of the start leave 11.
    EXPECT_EQ(MarkCount(), 11);
    PressHand1(1, 0); // another occupied slot of the same hand
    EXPECT_EQ(Current(), (Selection{1, 0, 1, 0, 1, 0, 0, 0}));
    PressCell(1, 3); // own board piece
    // The hand flag is cleared but its column stays at 1, so the column and row mean something
    // only while the flag is set.
    EXPECT_EQ(Current(), (Selection{1, 5 * 1 + 3, 0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(MarkCount(), 1);

    PressHand1(1, 0);
    // A hand selection differs here from a board selection, which a press on an unmarked
    // opponent's piece leaves standing.
    PressCell(1, 1); // an opponent's piece cancels
    EXPECT_EQ(m_view->GetSelection().m_pieceSelected, 0);
    EXPECT_EQ(m_view->GetSelection().m_handSelected1, 0);
    EXPECT_EQ(Surface(), initial);
}

TEST_F(InputTest, ADoubleClicksSecondPressHasNoEffect) {
    PressCell(1, 3);
    const QPoint target(686 - 90, 48 + 180);
    // Qt reports the second press of a double click as this event and not as a press, so it is
    // sent on its own. The target is the centre of (1,2), a legal destination where an ordinary
    // press would make the move.
    QMouseEvent dbl(QEvent::MouseButtonDblClick, target, Widget()->mapToGlobal(target),
                    Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(Widget(), &dbl);
    EXPECT_EQ(m_doc.m_board[5 * 1 + 2], 0);
    EXPECT_EQ(m_view->GetSelection().m_pieceSelected, 1);
}

TEST_F(InputTest, ARightPressCancelsAndTheReleaseOpensTheContextMenu) {
    PressCell(3, 4);
    QStringList items;
    // The click is a press followed by a release, at a point in the text strip that is no place.
    // The texts are gathered while the menu is open, and the handler then closes it.
    test::WhenOpen([&] { QTest::mouseClick(Widget(), Qt::RightButton, {}, QPoint(500, 480)); },
                   test::ActivePopup,
                   [&](QWidget* menu) {
                       for (QAction* a : menu->actions())
                           items << a->text();
                       menu->close();
                   });
    EXPECT_EQ(m_view->GetSelection().m_pieceSelected, 0);
    // The texts are compared in menu order and include the mnemonic marks and the shortcut after
    // the tab.
    EXPECT_EQ(items, (QStringList{"New Game(&N)\tCtrl+N", "Game End(&X)"}));
}

} // namespace
} // namespace tesu::test
