// The keyboard dialogue: the cursor's moves over the places, Return and Space pressing the
// place as the left button does, Escape cancelling, and the cursor shown only over the view's
// picture.

#include "support/view_places.h"
#include "view/places.h"
#include "view_fixture.h"

#include <QAction>
#include <QMenu>
#include <algorithm>
#include <cmath>
#include <set>
#include <variant>

namespace tesu::test {
namespace {

using layout::IndexOfPlace;
using layout::Region;

int Cell(int file, int rank) {
    return IndexOfPlace({Region::Board, file, rank}).Value();
}
int Slot1(int col, int row) {
    return IndexOfPlace({Region::Hand1, col, row}).Value();
}
int Slot2(int col, int row) {
    return IndexOfPlace({Region::Hand2, col, row}).Value();
}

// The relative luminance of a colour and the contrast of two, as the web's accessibility
// guidelines count them.
double Luminance(QRgb colour) {
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour)) +
           0.0722 * linear(qBlue(colour));
}
double Contrast(QRgb a, QRgb b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

class KeyboardTest : public ViewTest {
protected:
    void Key(Qt::Key key) { QTest::keyClick(Widget(), key); }

    // What the widget shows: the surface with anything painted over it.
    QImage Shown() const {
        return Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    // Walks the cursor to the place along the arrows' shortest path, then presses it.
    void KeyPress(int target, Qt::Key press = Qt::Key_Return) {
        if (!m_view->KeyboardCursorShown())
            Key(Qt::Key_Down);
        for (Qt::Key step : ArrowsTo(CursorPlace(), target))
            Key(step);
        ASSERT_EQ(CursorPlace(), target);
        Key(press);
    }
    // Walks the cursor there and checks that it shows whole over the place's image square and
    // that across every point of its outline one of its bands stands out at 3:1 or more from
    // both colours beside it: the black one from the frame or panel outside it, or the white
    // one from the picture inside it. Nothing else of the picture changes.
    void ExpectCursorStandsOutAt(int place, const std::string& what) {
        for (Qt::Key step : ArrowsTo(CursorPlace(), place))
            Key(step);
        ASSERT_EQ(CursorPlace(), place) << what;
        const QImage shown = Shown();
        const CPoint o = layout::OriginOfPlace(layout::PlaceOfIndex(layout::PlaceIndex{place}));
        const QPoint origin(o.x, o.y);
        EXPECT_TRUE(KeyboardCursorAt(shown, origin)) << what << ", place " << place;
        int weak = 0;
        for (int along = 0; along < 80; ++along) {
            // Per side: the pixel just outside the square, and the one just inside the bands.
            const std::pair<QPoint, QPoint> across[] = {
                {{along, -1}, {std::clamp(along, 6, 73), 6}},
                {{along, 80}, {std::clamp(along, 6, 73), 73}},
                {{-1, along}, {6, std::clamp(along, 6, 73)}},
                {{80, along}, {73, std::clamp(along, 6, 73)}},
            };
            for (auto [outside, inside] : across) {
                const QRgb out = shown.pixel(origin + outside);
                const QRgb in = shown.pixel(origin + inside);
                weak += Contrast(qRgb(0, 0, 0), out) < 3 && Contrast(qRgb(255, 255, 255), in) < 3;
            }
        }
        EXPECT_EQ(weak, 0) << what << ", place " << place;
        const QImage picture = Surface();
        const QRect square(origin, QSize(80, 80));
        const QRect inner = square.adjusted(6, 6, -6, -6);
        int changed = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                changed += (!square.contains(x, y) || inner.contains(x, y)) &&
                           ((shown.pixel(x, y) ^ picture.pixel(x, y)) & 0xFFFFFFu) != 0;
        EXPECT_EQ(changed, 0) << what << ", place " << place;
    }
};

TEST_F(KeyboardTest, TheArrowsMoveTheCursorToTheNeighbouringPlaceOnTheScreen) {
    EXPECT_EQ(CursorPlace(), -1);
    EXPECT_FALSE(m_view->KeyboardCursorShown());
    // The first key shows the cursor on the Ring of the side to move, without moving it.
    const std::pair<Qt::Key, int> walk[] = {
        {Qt::Key_Up, Cell(2, 4)},
        {Qt::Key_Down, Cell(2, 4)}, // nowhere to go below the bottom rank
        {Qt::Key_Left, Cell(3, 4)},
        {Qt::Key_Left, Cell(4, 4)},
        {Qt::Key_Left, Cell(4, 4)}, // player 2's panel ends above the bottom rank
        {Qt::Key_Up, Cell(4, 3)},
        {Qt::Key_Left, Slot2(0, 3)}, // into player 2's hand, beside the board
        {Qt::Key_Down, Slot2(0, 3)},
        {Qt::Key_Left, Slot2(1, 3)},
        {Qt::Key_Left, Slot2(2, 3)},
        {Qt::Key_Left, Slot2(2, 3)},
        {Qt::Key_Up, Slot2(2, 2)},
        {Qt::Key_Up, Slot2(2, 1)},
        {Qt::Key_Up, Slot2(2, 0)},
        {Qt::Key_Up, Slot2(2, 0)},
        {Qt::Key_Right, Slot2(1, 0)},
        {Qt::Key_Right, Slot2(0, 0)},
        {Qt::Key_Right, Cell(4, 0)}, // back onto the board
        {Qt::Key_Right, Cell(3, 0)},
        {Qt::Key_Right, Cell(2, 0)},
        {Qt::Key_Right, Cell(1, 0)},
        {Qt::Key_Right, Cell(0, 0)},
        {Qt::Key_Right, Cell(0, 0)}, // player 1's panel begins a rank lower
        {Qt::Key_Down, Cell(0, 1)},
        {Qt::Key_Right, Slot1(2, 0)},
        {Qt::Key_Up, Slot1(2, 0)},
        {Qt::Key_Right, Slot1(1, 0)},
        {Qt::Key_Right, Slot1(0, 0)},
        {Qt::Key_Right, Slot1(0, 0)},
        {Qt::Key_Down, Slot1(0, 1)},
        {Qt::Key_Down, Slot1(0, 2)},
        {Qt::Key_Down, Slot1(0, 3)},
        {Qt::Key_Down, Slot1(0, 3)},
        {Qt::Key_Left, Slot1(1, 3)},
        {Qt::Key_Left, Slot1(2, 3)},
        {Qt::Key_Left, Cell(0, 4)},
        {Qt::Key_Up, Cell(0, 3)},
    };
    for (auto [key, expected] : walk) {
        Key(key);
        EXPECT_EQ(CursorPlace(), expected) << "after key " << key;
    }
    EXPECT_EQ(m_view->GetSelection().m_pieceSelected, 0);
}

// On every place, over every piece's image and the empty panel, and beside every frame: the
// selection's around a board piece and a hand piece, a destination's around an empty cell and
// around a piece to capture.
TEST_F(KeyboardTest, TheCursorStandsOutWholeOnEveryPlacePieceAndFrame) {
    std::vector<PieceCode> contents{0};
    for (int kind = Ring; kind <= Horse; ++kind)
        for (int owner = 1; owner <= 2; ++owner)
            contents.push_back(MakeCode(static_cast<Kind>(kind), owner));
    Key(Qt::Key_Up);
    for (PieceCode code : contents) {
        m_doc.m_board.fill(code);
        m_doc.m_hand1.fill(code);
        m_doc.m_hand2.fill(code);
        Repaint();
        for (int place = 0; place < layout::kPlaceCount; ++place)
            ExpectCursorStandsOutAt(place, "code " + std::to_string(code));
    }

    m_doc.ResetPosition();
    m_doc.m_board[CellIndex(1, 2)] = MakeCode(Triangle, 2);
    m_doc.m_hand1[0] = MakeCode(Star, 1);
    Repaint();
    KeyPress(Cell(1, 3));
    ExpectCursorStandsOutAt(Cell(1, 3), "a selected board piece");
    ExpectCursorStandsOutAt(Cell(1, 2), "a piece to capture");
    Key(Qt::Key_Escape);
    KeyPress(Slot1(0, 0));
    ExpectCursorStandsOutAt(Slot1(0, 0), "a selected hand piece");
    for (int file = 0; file < kFiles; ++file)
        for (int rank = 0; rank < kRanks; ++rank)
            ExpectCursorStandsOutAt(Cell(file, rank), "the drop's destinations");
}

TEST_F(KeyboardTest, TheCursorStartsOnTheRingOfTheSideToMove) {
    m_view->SetTurnState({.m_player = 2});
    Key(Qt::Key_Right);
    EXPECT_EQ(CursorPlace(), Cell(2, 0));
}

// A whole game with a capture into each hand, a drop, a promotion and the win, pressed with
// Return and Space in one view and clicked in another: after every press both show the same
// pixels and hold the same state.
TEST_F(KeyboardTest, ReturnAndSpacePressThePlaceAsTheLeftButtonDoes) {
    CTESUDoc clickedDoc;
    CTESUView clicked;
    clicked.SetDocument(&clickedDoc);
    clicked.Create(nullptr);
    clicked.GetSafeWidget()->resize(1012, 496);
    clicked.GetSafeWidget()->show();
    clicked.InvalidateRect(nullptr, TRUE);
    clicked.UpdateWindow();

    struct Press {
        Region region;
        int a, b;
    };
    const Press game[] = {
        {Region::Board, 1, 3}, {Region::Board, 1, 2}, {Region::Board, 0, 0}, {Region::Board, 1, 2},
        {Region::Board, 3, 3}, {Region::Board, 3, 2}, {Region::Hand2, 0, 3}, {Region::Board, 2, 2},
        {Region::Board, 3, 2}, {Region::Board, 3, 1}, {Region::Board, 1, 2}, {Region::Board, 0, 0},
        {Region::Hand1, 0, 0}, {Region::Board, 3, 1}, // selected, then taken over
        {Region::Board, 3, 0}, {Region::Board, 1, 1}, {Region::Board, 1, 2}, {Region::Board, 3, 0},
        {Region::Board, 2, 0},
    };
    int n = 0;
    for (const Press& press : game) {
        const layout::Place place{press.region, press.a, press.b};
        KeyPress(IndexOfPlace(place).Value(), n++ % 2 == 0 ? Qt::Key_Return : Qt::Key_Space);
        const CPoint origin = layout::OriginOfPlace(place);
        QTest::mousePress(clicked.GetSafeWidget(), Qt::LeftButton, {},
                          Centre(QPoint(origin.x, origin.y)));
        ASSERT_EQ(Surface(), clicked.Surface()) << "after press " << n;
        EXPECT_EQ(m_view->GetSelection().m_pieceSelected, clicked.GetSelection().m_pieceSelected);
        EXPECT_EQ(m_view->GetLegalMarks(), clicked.GetLegalMarks());
    }
    EXPECT_EQ(m_doc.m_board[CellIndex(3, 0)], 0);
    EXPECT_EQ(m_doc.m_board[CellIndex(2, 0)], 61); // the promoted Triangle took the Ring
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Player 1 Win!!", "Player 1 Win!!"}));

    // After the end no key changes anything; New Game starts over with player 1's Ring.
    const QImage ended = Shown();
    const int place = CursorPlace();
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_Down, Qt::Key_Return, Qt::Key_Space})
        Key(key);
    EXPECT_EQ(CursorPlace(), place);
    EXPECT_EQ(Shown(), ended);
    m_view->OnNewGame();
    m_view->UpdateWindow();
    EXPECT_FALSE(m_view->KeyboardCursorShown());
    Key(Qt::Key_Return);
    EXPECT_EQ(CursorPlace(), Cell(2, 4));
    Key(Qt::Key_Return);
    EXPECT_EQ(m_view->GetSelection().m_pieceSelected, 1);
}

TEST_F(KeyboardTest, EscapeCancelsASelectionWithoutOpeningTheMenu) {
    for (int target : {Cell(3, 4), Slot1(0, 0)}) {
        m_doc.m_hand1[0] = 21;
        Repaint();
        const QImage start = Surface().copy();
        KeyPress(target);
        ASSERT_EQ(m_view->GetSelection().m_pieceSelected, 1);
        ASSERT_NE(Surface(), start);
        Key(Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_EQ(m_view->GetSelection().m_pieceSelected, 0);
        EXPECT_EQ(m_view->GetSelection().m_handSelected1, 0);
        EXPECT_EQ(Surface(), start);
    }
}

// The cursor is painted over the picture and never into the surface; a mouse press or a move
// of the pointer hides it and leaves exactly the pixels of mouse play.
TEST_F(KeyboardTest, TheCursorShowsOverThePictureUntilTheMouseIsUsed) {
    const QImage before = Shown();
    ASSERT_EQ(before, Surface());
    Key(Qt::Key_Left); // onto the Ring
    Key(Qt::Key_Left); // onto the Star
    const QImage shown = Shown();
    EXPECT_EQ(Surface(), before) << "the cursor reached the game's pixels";
    const QRect star(layout::CellOrigin(3, 4).x, layout::CellOrigin(3, 4).y, 80, 80);
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) != before.pixel(x, y)) {
                EXPECT_TRUE(star.contains(x, y)) << x << "," << y << " changed outside the place";
            }
    // Its bands, black and white, lie along the inside of the image square.
    EXPECT_TRUE(KeyboardCursorAt(shown, star.topLeft()));

    // The cursor left the Ring: its place shows as before.
    const QRect ring(layout::CellOrigin(2, 4).x, layout::CellOrigin(2, 4).y, 80, 80);
    EXPECT_EQ(shown.copy(ring), before.copy(ring));

    // A press selects the Star as it would without the keyboard, and the cursor is gone.
    Press(686 - 90 * 3, 48 + 90 * 4);
    CTESUDoc mouseDoc;
    CTESUView mouseOnly;
    mouseOnly.SetDocument(&mouseDoc);
    mouseOnly.Create(nullptr);
    mouseOnly.GetSafeWidget()->resize(1012, 496);
    mouseOnly.GetSafeWidget()->show();
    mouseOnly.InvalidateRect(nullptr, TRUE);
    mouseOnly.UpdateWindow();
    QTest::mousePress(mouseOnly.GetSafeWidget(), Qt::LeftButton, {},
                      QPoint(686 - 90 * 3, 48 + 90 * 4));
    EXPECT_FALSE(m_view->KeyboardCursorShown());
    EXPECT_EQ(Shown(),
              mouseOnly.GetSafeWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32));

    // Shown again by a key, it goes with the pointer's first move.
    Key(Qt::Key_Up);
    EXPECT_NE(Shown(), Surface());
    QTest::mouseMove(Widget(), QPoint(10, 470));
    EXPECT_FALSE(m_view->KeyboardCursorShown());
    EXPECT_EQ(Shown(), Surface());
}

// A key in two rows would do only the first row's action; a row without a key, or an action in
// two rows, is a command no key reaches.
TEST(ViewKeys, EachKeyIsInOneRowAndEachActionHasOneRowWithAKey) {
    std::set<UINT> keys;
    std::set<KeyAction> actions;
    for (const KeyBinding& binding : CTESUView::KeyBindings()) {
        EXPECT_TRUE(actions.insert(binding.action).second)
            << "action " << static_cast<int>(binding.action) << " in two rows";
        EXPECT_NE(binding.keys[0], 0u) << "action " << static_cast<int>(binding.action);
        EXPECT_NE(binding.run, nullptr) << "action " << static_cast<int>(binding.action);
        for (UINT key : binding.keys) {
            if (key != 0) {
                EXPECT_TRUE(keys.insert(key).second) << "key " << key << " in two rows";
            }
        }
    }
    EXPECT_EQ(actions.size(), static_cast<std::size_t>(KeyAction::SayTurn) + 1);
}

// Only the table's keys are the view's: a shortcut of the window on another unmodified key
// still fires while the view has the focus, and one on a key of the view's does not.
TEST_F(KeyboardTest, KeysTheViewDoesNotTakeReachTheShortcuts) {
    Widget()->activateWindow();
    Widget()->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Widget()));
    const auto shortcut = [this](Qt::Key key, int& fired) {
        auto* action = new QAction(Widget());
        action->setShortcut(key);
        QObject::connect(action, &QAction::triggered, [&fired] { ++fired; });
        Widget()->addAction(action);
    };
    int otherFired = 0;
    int ownFired = 0;
    shortcut(Qt::Key_A, otherFired);
    shortcut(Qt::Key_Left, ownFired);
    Key(Qt::Key_A);
    EXPECT_EQ(otherFired, 1);
    EXPECT_EQ(CursorPlace(), -1);
    Key(Qt::Key_Left);
    EXPECT_EQ(ownFired, 0);
    EXPECT_EQ(CursorPlace(), Cell(2, 4)); // the first key shows the cursor on the Ring
}

} // namespace
} // namespace tesu::test
