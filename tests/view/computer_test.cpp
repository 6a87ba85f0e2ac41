// The computer opponent in the view: its reply made through the presses with a pause a person
// can follow, the board held while it thinks, New Game stopping it, the takeback and the hint.

#include "rules/plays.h"
#include "support/view_places.h"
#include "view/layout.h"
#include "view/places.h"
#include "view_fixture.h"

#include <chrono>
#include <optional>

namespace tesu::test {
namespace {

using Clock = std::chrono::steady_clock;

int MsSince(Clock::time_point start) {
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

bool IsLegal(const Position& position, const TurnState& state, const Play& play) {
    bool legal = false;
    ForEachPlay(position, state, [&](const Play& candidate) { legal |= candidate == play; });
    return legal;
}

class ComputerTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        m_view->SetMessageSink([this](const std::string& text) { m_messages.push_back(text); });
    }
    // A key, and the paint it asks for.
    void Key(Qt::Key key) {
        QTest::keyClick(Widget(), key);
        m_view->UpdateWindow();
    }
    // Runs the event loop until the condition holds; false at the deadline.
    static bool WaitFor(const std::function<bool()>& done, int deadlineMs = 5000) {
        return QTest::qWaitFor(done, deadlineMs);
    }
    bool WaitForReply() {
        return WaitFor([this] { return !m_view->ComputerBusy(); });
    }
    // What a full repaint of the state shows, leaving the view's pixels as it found them.
    QImage RepaintedNow() {
        const QImage shown = Surface().copy();
        Repaint();
        const QImage repainted = Surface().copy();
        EXPECT_EQ(shown, repainted) << "the screen is not what the state shows";
        return repainted;
    }
    // The places framed in a colour, by layout::PlaceOfIndex.
    std::vector<int> FramedPlaces(QRgb color) const {
        const QImage shown = Surface();
        std::vector<int> framed;
        for (int place = 0; place < layout::kPlaceCount; ++place) {
            const CPoint origin =
                layout::OriginOfPlace(layout::PlaceOfIndex(layout::PlaceIndex{place}));
            if (PixelOf(shown, origin.x - 2, origin.y - 2) == color)
                framed.push_back(place);
        }
        return framed;
    }

    std::vector<std::string> m_messages;
};

TEST_F(ComputerTest, ReplyIsMadeThroughThePressesAfterAPauseAndTheBoardWaits) {
    m_view->SetComputerOpponent(2, 1);
    EXPECT_FALSE(m_view->ComputerBusy());
    const Clock::time_point start = Clock::now();
    Move(1, 3, 1, 2);
    ASSERT_TRUE(m_view->ComputerBusy());
    EXPECT_EQ(m_messages, (std::vector<std::string>{"コンピューターが考えています..."}));
    const Position before = m_doc;
    const TurnState stateBefore = m_view->GetTurnState();

    // Presses on the board do nothing while it thinks; the selection appears first.
    const QImage thinking = Surface().copy();
    PressCell(2, 3);
    Key(Qt::Key_Escape);
    EXPECT_EQ(Surface(), thinking);
    EXPECT_EQ(m_view->GetSelection().m_pieceSelected, 0);
    ASSERT_TRUE(WaitFor([this] { return m_view->GetSelection().m_pieceSelected == 1; }));
    const int selectedAt = MsSince(start);
    EXPECT_GE(selectedAt, 150);
    EXPECT_EQ(FramedPlaces(kSelection).size(), 1u);
    EXPECT_FALSE(FramedPlaces(kDestination).empty());
    Key(Qt::Key_Escape); // does not take the computer's selection away
    EXPECT_EQ(m_view->GetSelection().m_pieceSelected, 1);

    ASSERT_TRUE(WaitForReply());
    const int repliedAt = MsSince(start);
    EXPECT_GE(repliedAt - selectedAt, 250);
    EXPECT_GE(repliedAt, 600);
    EXPECT_EQ(m_view->GetTurnState().m_player, 1);
    EXPECT_EQ(m_view->GetTurnState().m_turn, 3);
    ASSERT_EQ(m_view->History().Size(), 2);
    EXPECT_TRUE(IsLegal(before, stateBefore, m_view->History().Last().play));
    EXPECT_EQ(m_messages.back(), "");
    RepaintedNow();

    // The player's turn again: the board takes presses.
    PressCell(2, 4);
    EXPECT_EQ(m_view->GetSelection().m_pieceSelected, 1);
}

TEST_F(ComputerTest, ComputerFirstMovesAtTheStartAndAfterNewGame) {
    m_view->SetComputerOpponent(1, 1);
    ASSERT_TRUE(m_view->ComputerBusy());
    ASSERT_TRUE(WaitForReply());
    EXPECT_EQ(m_view->GetTurnState().m_player, 2);
    m_view->OnNewGame();
    EXPECT_EQ(m_view->GetTurnState().m_turn, 1);
    ASSERT_TRUE(m_view->ComputerBusy());
    ASSERT_TRUE(WaitForReply());
    EXPECT_EQ(m_view->GetTurnState().m_player, 2);
    EXPECT_EQ(m_view->ComputerPlayer(), 1);
}

// Level 8 thinks for a second; New Game and Game End end that at once, and no late reply
// comes.
TEST_F(ComputerTest, NewGameAndGameEndStopTheSearchAtOnce) {
    m_view->SetComputerOpponent(2, 8);
    for (bool gameEnd : {false, true}) {
        SCOPED_TRACE(gameEnd ? "Game End" : "New Game");
        Move(1, 3, 1, 2);
        ASSERT_TRUE(m_view->ComputerBusy());
        QTest::qWait(100);
        const Clock::time_point start = Clock::now();
        if (gameEnd)
            m_view->OnGameEnd();
        else
            m_view->OnNewGame();
        EXPECT_LT(MsSince(start), 50);
        EXPECT_FALSE(m_view->ComputerBusy());
        EXPECT_EQ(m_messages.back(), "");
        QTest::qWait(1300);
        EXPECT_EQ(m_view->GetSelection().m_pieceSelected, 0);
        EXPECT_EQ(m_view->GetTurnState().m_turn, gameEnd ? 2 : 1);
        m_view->OnNewGame();
    }
}

TEST_F(ComputerTest, TwoPeopleMakeNothingOfTheEngineUntilAHint) {
    Move(1, 3, 1, 2);
    Move(0, 0, 1, 2);
    Key(Qt::Key_Backspace);
    EXPECT_EQ(m_view->GetTurnState().m_turn, 2);
    EXPECT_FALSE(m_view->EngineMade());
    EXPECT_FALSE(m_view->ComputerBusy());
    EXPECT_TRUE(m_messages.empty());
    Key(Qt::Key_H);
    EXPECT_TRUE(m_view->EngineMade());
    EXPECT_EQ(m_messages, (std::vector<std::string>{"コンピューターが考えています..."}));
    Key(Qt::Key_Escape); // ends the hint's search
    EXPECT_EQ(m_messages.back(), "");
}

// A takeback shows exactly what reaching the position by play showed: board, hands, turn
// counter and side to move.
TEST_F(ComputerTest, TakebackShowsThePositionAsPlayReachedIt) {
    const QImage start = RepaintedNow();
    Move(1, 3, 1, 2);
    Move(0, 0, 1, 2); // the Horse takes a Triangle into player 2's hand
    const QImage afterCapture = Surface().copy();
    const Position capturePosition = m_doc;
    Move(3, 3, 3, 2);
    PressHand2(0, 3); // a selection is showing when the key comes
    Key(Qt::Key_Backspace);
    EXPECT_EQ(Surface(), afterCapture);
    EXPECT_EQ(m_view->GetTurnState().m_turn, 3);
    EXPECT_EQ(m_view->GetTurnState().m_player, 1);
    EXPECT_EQ(m_doc.m_hand2, capturePosition.m_hand2);
    EXPECT_EQ(m_view->GetSelection().m_pieceSelected, 0);
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Backspace);
    EXPECT_EQ(Surface(), start);
    Key(Qt::Key_Backspace); // nothing before the start
    EXPECT_EQ(Surface(), start);
    EXPECT_EQ(m_view->GetTurnState().m_turn, 1);

    // After a result the game reopens before the deciding move.
    Move(4, 4, 3, 2);
    Move(1, 1, 1, 2);
    const QImage beforeWin = Surface().copy();
    Move(3, 2, 2, 0); // the Horse takes the Ring
    ASSERT_EQ(m_view->GetTurnState().m_gameOver, 1);
    Key(Qt::Key_Backspace);
    EXPECT_EQ(m_view->GetTurnState().m_gameOver, 0);
    EXPECT_EQ(Surface(), beforeWin);
    Move(3, 2, 2, 0);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Player 1 Win!!", "Player 1 Win!!"}));
}

// Against the computer a takeback returns to the player's previous turn, also while the
// computer thinks.
TEST_F(ComputerTest, TakebackAgainstTheComputerReturnsToThePlayersTurn) {
    m_view->SetComputerOpponent(2, 1);
    const QImage start = RepaintedNow();
    Move(1, 3, 1, 2);
    ASSERT_TRUE(WaitForReply());
    const QImage secondTurn = Surface().copy();
    Move(3, 3, 3, 2);
    ASSERT_TRUE(m_view->ComputerBusy());
    Key(Qt::Key_Backspace);
    EXPECT_FALSE(m_view->ComputerBusy());
    EXPECT_EQ(Surface(), secondTurn);
    EXPECT_EQ(m_view->GetTurnState().m_turn, 3);
    Key(Qt::Key_Backspace);
    EXPECT_EQ(Surface(), start);
    EXPECT_EQ(m_view->GetTurnState().m_turn, 1);
    QTest::qWait(700);
    EXPECT_EQ(Surface(), start) << "the computer moved after the takeback";
}

TEST_F(ComputerTest, AHintFramesThePieceAndItsDestinationUntilAPressOrKey) {
    m_view->SetComputerOpponent(0, 1);
    Move(1, 3, 1, 2);
    const QImage before = Surface().copy();
    PressCell(0, 0); // a selection is cancelled for the hint
    for (int clear : {0, 1, 2}) {
        SCOPED_TRACE(clear);
        Key(Qt::Key_H);
        ASSERT_TRUE(WaitFor([this] { return !FramedPlaces(kDestination).empty(); }));
        const std::vector<int> piece = FramedPlaces(kSelection);
        const std::vector<int> destination = FramedPlaces(kDestination);
        ASSERT_EQ(piece.size(), 1u);
        ASSERT_EQ(destination.size(), 1u);
        EXPECT_EQ(m_view->GetSelection().m_pieceSelected, 0);
        const layout::Place from = layout::PlaceOfIndex(layout::PlaceIndex{piece[0]});
        const layout::Place to = layout::PlaceOfIndex(layout::PlaceIndex{destination[0]});
        ASSERT_EQ(to.region, layout::Region::Board);
        const Play hinted =
            from.region == layout::Region::Board
                ? Play{kBoardMove, static_cast<std::int8_t>(CellIndex(from.a, from.b)),
                       static_cast<std::int8_t>(CellIndex(to.a, to.b))}
                : Play{static_cast<std::int8_t>(SlotIndex(from.a, from.b)), 0,
                       static_cast<std::int8_t>(CellIndex(to.a, to.b))};
        EXPECT_TRUE(IsLegal(m_doc, m_view->GetTurnState(), hinted));
        if (clear == 0)
            Key(Qt::Key_H);
        else if (clear == 1)
            Key(Qt::Key_Left);
        else
            Press(500, 470); // the text strip: no place
        EXPECT_EQ(Surface(), before);
    }
    EXPECT_EQ(m_view->GetTurnState().m_turn, 2);
}

} // namespace
} // namespace tesu::test
