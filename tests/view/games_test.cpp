// Whole games clicked through to each result, the lock after the end, and New Game.

#include "resources/resource.h"
#include "support/when_open.h"
#include "view_fixture.h"

#include <QMenu>

namespace tesu::test {
namespace {

class GamesTest : public ViewTest {
protected:
    // After every completed move the screen is what a full repaint of the state shows.
    void ExpectScreenMatchesState() {
        const QImage incremental = Surface().copy();
        Repaint();
        EXPECT_EQ(incremental, Surface());
    }
};

TEST_F(GamesTest, Player1WinsByTakingTheRing) {
    Move(4, 4, 3, 2); // Horse
    Move(1, 1, 1, 2); // Triangle
    ExpectScreenMatchesState();
    const QImage beforeWin = Surface().copy();
    Move(3, 2, 2, 0); // Horse takes the Ring
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Player 1 Win!!"}));
    EXPECT_EQ(m_view->GetTurnState().m_gameOver, 1);
    EXPECT_EQ(m_view->GetTurnState().m_turn, 3);
    EXPECT_EQ(m_view->GetTurnState().m_player, 2); // the side-to-move text names the loser
    EXPECT_EQ(m_doc.m_board[5 * 2 + 0], 71);
    for (PieceCode code : m_doc.m_hand1)
        EXPECT_EQ(code, 0);
    // The turn counter still shows the winning move's number.
    EXPECT_EQ(Surface().copy(20, 456, 80, 40), beforeWin.copy(20, 456, 80, 40));
    ExpectScreenMatchesState();

    // Every later left press is ignored.
    const QImage ended = Surface().copy();
    PressCell(2, 4);
    PressCell(2, 3);
    PressHand2(0, 0);
    EXPECT_EQ(Surface(), ended);
    EXPECT_EQ(m_view->GetSelection().m_pieceSelected, 0);
}

TEST_F(GamesTest, Player2WinsByTakingTheRingAndTheCaptureFillsItsHand) {
    Move(1, 3, 1, 2);
    Move(0, 0, 1, 2); // Horse takes the Triangle: player 2's hand slot 3 (col 0, row 3)
    EXPECT_EQ(m_doc.m_hand2[3], 52);
    ExpectScreenMatchesState();
    Move(3, 3, 3, 2);
    Move(1, 2, 2, 4); // Horse takes the Ring
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Player 2 Win!!"}));
    EXPECT_EQ(m_view->GetTurnState().m_gameOver, 1);
    ExpectScreenMatchesState();
}

TEST_F(GamesTest, TheArrivedRingSurvivesADropAndWinsWithTheNextBoardMove) {
    m_doc.m_board.fill(0);
    m_doc.m_board[5 * 4 + 1] = 11; // player 1's Ring one step from rank 0
    m_doc.m_board[5 * 0 + 4] = 12;
    m_doc.m_board[5 * 2 + 2] = 21;
    m_doc.m_hand2[3] = 52;
    Repaint();
    Move(4, 1, 4, 0);
    EXPECT_EQ(m_view->GetTurnState().m_kingArrived1, 1);
    EXPECT_TRUE(Messages().empty());
    PressHand2(0, 3); // player 2 answers with a drop
    PressCell(2, 4);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(m_doc.m_hand2[3], 0);
    ExpectScreenMatchesState();
    Move(2, 2, 2, 3); // any board move now wins for player 1
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Player 1 Win!!"}));
}

TEST_F(GamesTest, TheMoveThatReachesTurn300DrawsAndIsAnnouncedOnce) {
    m_view->SetTurnState({.m_turn = 299});
    Repaint();
    Move(1, 3, 1, 2);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"300 turn over, draw."}));
    EXPECT_EQ(m_view->GetTurnState().m_turn, 300);
    ExpectScreenMatchesState(); // "300 turn" is on the screen
    PressCell(1, 1);
    PressCell(1, 2);
    EXPECT_EQ(Messages().size(), 1u);
    EXPECT_EQ(m_doc.m_board[5 * 1 + 2], 51);
}

TEST_F(GamesTest, NewGameFromTheContextMenuRestoresEverything) {
    const QImage initial = Surface().copy();
    m_view->SetTurnState({.m_turn = 299});
    Move(1, 3, 1, 2); // drawn
    PressCell(3, 3);
    test::WhenOpen([&] { QTest::mouseClick(Widget(), Qt::RightButton, {}, QPoint(500, 480)); },
                   test::ActivePopup,
                   [](QWidget* menu) { QTest::keyClick(menu, Qt::Key_N); }); // the item's mnemonic
    m_view->UpdateWindow();
    EXPECT_EQ(m_view->GetTurnState().m_turn, 1);
    EXPECT_EQ(m_view->GetTurnState().m_player, 1);
    EXPECT_EQ(m_view->GetTurnState().m_gameOver, 0);
    EXPECT_EQ(m_doc.m_board[5 * 1 + 2], 0);
    EXPECT_EQ(Surface(), initial);
    PressCell(1, 3); // the board takes presses again
    EXPECT_EQ(m_view->GetSelection().m_pieceSelected, 1);
}

TEST_F(GamesTest, NewGameDuringASelectionResetsStateMarksAndPosition) {
    m_doc.m_hand1[4] = 41;
    PressHand1(1, 0);
    ASSERT_TRUE(m_view->OnCommand(ID_FILE_NEW));
    m_view->UpdateWindow();
    EXPECT_EQ(m_view->GetSelection().m_pieceSelected, 0);
    EXPECT_EQ(m_view->GetSelection().m_handSelected1, 0);
    for (auto m : m_view->GetLegalMarks())
        EXPECT_EQ(m, 0);
    EXPECT_EQ(m_doc.m_hand1[4], 0);
}

} // namespace
} // namespace tesu::test
