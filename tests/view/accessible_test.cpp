// What a screen reader reads of the view through Qt's accessibility interfaces: a child per
// place named in the a1 to e5 notation with what stands there, the focus on the keyboard's
// place, a selected piece, what the status line says after every key and press of a game, and
// no event at all while no client listens. What Orca itself says is read in tests/accessibility.

#include "resources/language.h"
#include "view/places.h"
#include "view_fixture.h"

#include <QAccessible>
#include <QAccessibleEvent>
#include <QString>

namespace tesu::test {
namespace {

using layout::IndexOfPlace;
using layout::Region;

std::vector<QAccessible::Event>* g_seen = nullptr;

void RecordEvent(QAccessibleEvent* event) {
    if (g_seen != nullptr)
        g_seen->push_back(event->type());
}

int Cell(int file, int rank) {
    return IndexOfPlace({Region::Board, file, rank}).Value();
}

// The words are checked in English, as an English desktop hears them; JapaneseWordsTest checks
// them in Japanese, the texts as written, which the C locale hears.
class AccessibleTest : public ViewTest {
protected:
    explicit AccessibleTest(const char* language = "en") : m_language(language) {}

    void SetUp() override {
        ASSERT_TRUE(UseLanguage(QString::fromLatin1(m_language)));
        ViewTest::SetUp();
        QApplication::setActiveWindow(Widget());
        Widget()->setFocus();
        g_seen = &m_seen;
        QAccessible::installUpdateHandler(&RecordEvent);
    }
    void TearDown() override {
        QAccessible::installUpdateHandler(nullptr);
        g_seen = nullptr;
        ViewTest::TearDown();
        UseLanguage(QString::fromLatin1(kSourceLanguage));
    }
    QAccessibleInterface* View() const { return QAccessible::queryAccessibleInterface(Widget()); }
    std::string Name(int child) const {
        return View()->child(child)->text(QAccessible::Name).toStdString();
    }
    std::string Status() const { return Name(layout::kPlaceCount); }
    void Key(Qt::Key key) { QTest::keyClick(Widget(), key); }

    std::vector<QAccessible::Event> m_seen;

private:
    const char* m_language;
};

class JapaneseWordsTest : public AccessibleTest {
protected:
    JapaneseWordsTest() : AccessibleTest(kSourceLanguage) {}
};

TEST_F(AccessibleTest, EveryPlaceIsAListItemNamedInTheNotationWithWhatStandsThere) {
    QAccessibleInterface* view = View();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->text(QAccessible::Name), "TESU board");
    ASSERT_EQ(view->childCount(), 50); // 49 places and the status line
    m_doc.m_hand2[3] = 22;
    const struct {
        layout::Place place;
        const char* name;
    } cases[] = {
        {{Region::Board, 2, 4}, "c1: Player 1 Ring"},
        {{Region::Board, 4, 4}, "a1: Player 1 Horse"}, // the screen's bottom left
        {{Region::Board, 0, 0}, "e5: Player 2 Horse"}, // its top right
        {{Region::Board, 1, 1}, "d4: Player 2 Triangle"},
        {{Region::Board, 2, 2}, "c3: empty"},
        {{Region::Hand2, 0, 3}, "Player 2 hand, slot 12: Player 2 Square"}, // its bottom right
        {{Region::Hand1, 2, 0}, "Player 1 hand, slot 1: empty"},            // its top left
        {{Region::Hand1, 0, 0}, "Player 1 hand, slot 3: empty"},
        {{Region::Hand1, 2, 1}, "Player 1 hand, slot 4: empty"},
    };
    for (const auto& c : cases) {
        const int index = IndexOfPlace(c.place).Value();
        QAccessibleInterface* place = view->child(index);
        EXPECT_EQ(place->text(QAccessible::Name).toStdString(), c.name);
        EXPECT_EQ(view->indexOfChild(place), index);
        // A list item is read by its name alone; a check box would add "not checked".
        EXPECT_EQ(place->role(), QAccessible::ListItem);
        EXPECT_FALSE(place->state().checkable);
        const CPoint o = layout::OriginOfPlace(c.place);
        const QRect square(Widget()->mapToGlobal(QPoint(o.x - 4, o.y - 4)), QSize(88, 88));
        EXPECT_EQ(place->rect(), square) << c.name;
        EXPECT_EQ(view->childAt(square.center().x(), square.center().y()), place);
    }
    // The children are made once and stay the same objects.
    EXPECT_EQ(View()->child(7), view->child(7));
    EXPECT_EQ(view->child(49)->role(), QAccessible::StatusBar);
    EXPECT_EQ(Status(), "Player 1 to move, turn 1");
}

TEST_F(AccessibleTest, TheFocusFollowsTheCursorAndASelectionIsSelected) {
    EXPECT_EQ(View()->focusChild(), nullptr);
    Key(Qt::Key_Left); // onto player 1's Ring
    Key(Qt::Key_Left);
    Key(Qt::Key_Up);
    const int at = CursorPlace();
    ASSERT_EQ(at, Cell(3, 3));
    EXPECT_EQ(View()->focusChild(), View()->child(at));
    EXPECT_TRUE(View()->child(at)->state().focused);
    EXPECT_FALSE(View()->child(Cell(3, 4))->state().focused);

    // The Triangle selected, and its destination named as one.
    Key(Qt::Key_Return);
    EXPECT_TRUE(View()->child(at)->state().selected);
    EXPECT_EQ(Name(at), "b2: Player 1 Triangle, selected");
    EXPECT_EQ(Name(Cell(3, 2)), "b3: empty, legal destination");
    EXPECT_EQ(Name(Cell(2, 3)), "c2: empty");
    Key(Qt::Key_Escape);
    EXPECT_FALSE(View()->child(at)->state().selected);
    EXPECT_EQ(Name(Cell(3, 2)), "b3: empty");

    // A hand piece selected.
    m_doc.m_hand1[0] = 21;
    PressHand1(0, 0);
    const int slot = IndexOfPlace({Region::Hand1, 0, 0}).Value();
    EXPECT_TRUE(View()->child(slot)->state().selected);
    EXPECT_EQ(Name(slot), "Player 1 hand, slot 3: Player 1 Square, selected");
    EXPECT_EQ(Name(Cell(2, 3)), "c2: empty, legal destination");
}

// Every key of a game's opening says something: the place the cursor reaches, or, on the
// status line, what the key did or why it did nothing.
TEST_F(AccessibleTest, EveryKeySaysThePlaceItReachesOrWhatItDid) {
    m_view->MakeWordsAlways();
    const struct {
        Qt::Key key;
        int place; // the place the cursor reaches and says, or -1
        const char* said;
    } steps[] = {
        {Qt::Key_Up, Cell(2, 4), "c1: Player 1 Ring"}, // the first key shows the cursor
        {Qt::Key_Down, -1, "Edge. c1: Player 1 Ring"},
        {Qt::Key_Up, Cell(2, 3), "c2: empty"},
        {Qt::Key_Return, -1, "c2: nothing to select"},
        {Qt::Key_Left, Cell(3, 3), "b2: Player 1 Triangle"},
        {Qt::Key_Return, -1, "Triangle selected, 1 move: b3"},
        {Qt::Key_Space, -1, "b2: Player 1 Triangle, already selected"},
        {Qt::Key_Right, Cell(2, 3), "c2: empty"},
        {Qt::Key_Return, -1, "c2: not a legal destination"},
        {Qt::Key_Escape, -1, "Selection cancelled"},
        {Qt::Key_Escape, -1, "Nothing selected"},
        {Qt::Key_Down, Cell(2, 4), "c1: Player 1 Ring"},
        {Qt::Key_Return, -1, "Ring selected, 1 move: c2"},
        {Qt::Key_Left, Cell(3, 4), "b1: Player 1 Star"},
        {Qt::Key_Return, -1, "Star selected, 4 moves: a2, c2, d3, e4"},
        {Qt::Key_Up, Cell(3, 3), "b2: Player 1 Triangle"},
        {Qt::Key_Return, -1, "Triangle selected, 1 move: b3"},
        {Qt::Key_Up, Cell(3, 2), "b3: empty, legal destination"},
        {Qt::Key_Return, -1, "Player 1 Triangle b2 to b3. Player 2 to move, turn 2"},
        {Qt::Key_Return, -1, "b3: Player 1 Triangle, not yours to move"},
        {Qt::Key_L, -1, "Last move: Player 1 Triangle b2 to b3"},
        {Qt::Key_T, -1, "Player 2 to move, turn 2"},
        {Qt::Key_W, -1,
         "Player 2 pieces: Disk a5, Square b5, Ring c5, Star d5, Horse e5, Triangle b4, Triangle "
         "d4. Player 1 hand: empty. Player 2 hand: empty"},
        {Qt::Key_Up, Cell(3, 1), "b4: Player 2 Triangle"},
        {Qt::Key_Return, -1, "Triangle selected, 1 move: b3"},
        {Qt::Key_Down, Cell(3, 2), "b3: Player 1 Triangle, legal destination"},
        {Qt::Key_Return, -1,
         "Player 2 Triangle b4 to b3, captures Player 1 Triangle. Player 1 to move, turn 3"},
        {Qt::Key_Left, Cell(4, 2), "a3: empty"},
        {Qt::Key_Left, IndexOfPlace({Region::Hand2, 0, 2}).Value(), "Player 2 hand, slot 9: empty"},
        {Qt::Key_Left, IndexOfPlace({Region::Hand2, 1, 2}).Value(), "Player 2 hand, slot 8: empty"},
        {Qt::Key_Left, IndexOfPlace({Region::Hand2, 2, 2}).Value(), "Player 2 hand, slot 7: empty"},
        {Qt::Key_Left, -1, "Edge. Player 2 hand, slot 7: empty"},
        {Qt::Key_Left, -1, "Edge. Player 2 hand, slot 7: empty"},
        {Qt::Key_Return, -1, "Player 2 hand, not yours to move"},
        {Qt::Key_Up, IndexOfPlace({Region::Hand2, 2, 1}).Value(), "Player 2 hand, slot 4: empty"},
        {Qt::Key_W, -1,
         "Player 1 pieces: Triangle d2, Horse a1, Star b1, Ring c1, Square d1, Disk e1. Player 1 "
         "hand: empty. Player 2 hand: Triangle"},
    };
    int n = 0;
    for (const auto& step : steps) {
        ++n;
        const std::string status = Status();
        Key(step.key);
        if (step.place >= 0) {
            EXPECT_EQ(CursorPlace(), step.place) << "step " << n;
            EXPECT_EQ(Name(CursorPlace()), step.said) << "step " << n;
            EXPECT_EQ(Status(), status) << "step " << n << " said something else as well";
        } else {
            EXPECT_EQ(Status(), step.said) << "step " << n;
        }
    }
    EXPECT_TRUE(Messages().empty());
}

// A game that ends says the move and the result in the box, once, and the status line then says
// the game is over, as every key does until New Game, which says so.
TEST_F(AccessibleTest, TheEndOfAGameIsSaidOnceWithItsReason) {
    m_view->MakeWordsAlways();
    const struct {
        const char* what;
        std::vector<std::array<int, 4>> moves;
        TurnState state;
        const char* box;
        const char* name;
        const char* over;
    } games[] = {
        {"captured Ring",
         {{1, 3, 1, 2}, {0, 0, 1, 2}, {3, 3, 3, 2}, {1, 2, 2, 4}},
         {},
         "Player 2 Win!!",
         "Player 2 Horse d3 to c1, captures Player 1 Ring",
         "Game over: Player 2 wins, captures the Ring. Ctrl+N starts a new game"},
        {"drawn at turn 300",
         {{1, 3, 1, 2}},
         {.m_turn = 299},
         "300 turn over, draw.",
         "Player 1 Triangle d2 to d3",
         "Game over: Drawn game, turn 300. Ctrl+N starts a new game"},
    };
    for (const auto& game : games) {
        m_view->OnNewGame();
        EXPECT_EQ(Status(), "New game. Player 1 to move") << game.what;
        m_view->SetTurnState(game.state);
        for (const auto& [fromFile, fromRank, toFile, toRank] : game.moves)
            Move(fromFile, fromRank, toFile, toRank);
        ASSERT_FALSE(Messages().empty()) << game.what;
        EXPECT_EQ(Messages().back(), game.box);
        EXPECT_EQ(m_catcher.names.back(), game.name);
        EXPECT_EQ(Status(), game.over);
        for (Qt::Key key : {Qt::Key_Left, Qt::Key_Return, Qt::Key_T}) {
            Key(Qt::Key_Up); // a place said again would change the line
            Key(key);
            EXPECT_EQ(Status(), game.over) << game.what << ", key " << key;
        }
    }
    EXPECT_EQ(Messages().size(), 2u);
}

// Under the source language the words are Japanese a Japanese voice reads well: the piece and
// player names as the Japanese texts write them, numbers in digits, squares in the notation.
TEST_F(JapaneseWordsTest, ThePlacesMovesAndAnnouncementsAreSaidInJapanese) {
    m_view->MakeWordsAlways();
    EXPECT_EQ(View()->text(QAccessible::Name), "TESU の盤");
    EXPECT_EQ(Status(), "Player 1 の手番、1 手目");
    EXPECT_EQ(Name(IndexOfPlace({Region::Hand2, 0, 3}).Value()),
              "Player 2 の持ち駒、12 番目の枠: 空き");
    const struct {
        Qt::Key key;
        int place; // the place the cursor reaches and says, or -1
        const char* said;
    } steps[] = {
        {Qt::Key_Up, Cell(2, 4), "c1: Player 1 の Ring"},
        {Qt::Key_Down, -1, "端です。c1: Player 1 の Ring"},
        {Qt::Key_Up, Cell(2, 3), "c2: 空き"},
        {Qt::Key_Return, -1, "c2: 選べる駒がありません"},
        {Qt::Key_Left, Cell(3, 3), "b2: Player 1 の Triangle"},
        {Qt::Key_Return, -1, "Triangle を選択、移動先 1 か所: b3"},
        {Qt::Key_Space, -1, "b2: Player 1 の Triangle、選択済みです"},
        {Qt::Key_Right, Cell(2, 3), "c2: 空き"},
        {Qt::Key_Return, -1, "c2: そこへは動かせません"},
        {Qt::Key_Escape, -1, "選択を取り消しました"},
        {Qt::Key_Escape, -1, "何も選択していません"},
        {Qt::Key_L, -1, "まだ手はありません"},
        {Qt::Key_Down, Cell(2, 4), "c1: Player 1 の Ring"},
        {Qt::Key_Left, Cell(3, 4), "b1: Player 1 の Star"},
        {Qt::Key_Return, -1, "Star を選択、移動先 4 か所: a2、c2、d3、e4"},
        {Qt::Key_Up, Cell(3, 3), "b2: Player 1 の Triangle"},
        {Qt::Key_Return, -1, "Triangle を選択、移動先 1 か所: b3"},
        {Qt::Key_Up, Cell(3, 2), "b3: 空き、移動できます"},
        {Qt::Key_Return, -1, "Player 1 の Triangle、b2 から b3。Player 2 の手番、2 手目"},
        {Qt::Key_Return, -1, "b3: Player 1 の Triangle、相手の駒です"},
        {Qt::Key_L, -1, "直前の手: Player 1 の Triangle、b2 から b3"},
        {Qt::Key_T, -1, "Player 2 の手番、2 手目"},
        {Qt::Key_W, -1,
         "Player 2 の駒: a5 の Disk、b5 の Square、c5 の Ring、d5 の Star、e5 の Horse、b4 の "
         "Triangle、d4 の Triangle。Player 1 の持ち駒: 空き。Player 2 の持ち駒: 空き"},
        {Qt::Key_Up, Cell(3, 1), "b4: Player 2 の Triangle"},
        {Qt::Key_Return, -1, "Triangle を選択、移動先 1 か所: b3"},
        {Qt::Key_Down, Cell(3, 2), "b3: Player 1 の Triangle、移動できます"},
        {Qt::Key_Return, -1,
         "Player 2 の Triangle、b4 から b3、Player 1 の Triangle を取りました。Player 1 の手番、3 "
         "手目"},
        {Qt::Key_Left, Cell(4, 2), "a3: 空き"},
        {Qt::Key_Left, IndexOfPlace({Region::Hand2, 0, 2}).Value(),
         "Player 2 の持ち駒、9 番目の枠: 空き"},
        {Qt::Key_Return, -1, "Player 2 の持ち駒、相手の駒です"},
    };
    int n = 0;
    for (const auto& step : steps) {
        ++n;
        Key(step.key);
        if (step.place >= 0)
            EXPECT_EQ(Name(CursorPlace()), step.said) << "step " << n;
        else
            EXPECT_EQ(Status(), step.said) << "step " << n;
    }

    // A drop, and a game won by capturing the Ring; the box's own text stays as it is.
    m_view->OnNewGame();
    EXPECT_EQ(Status(), "新しい対局。Player 1 の手番");
    m_doc.m_hand1[0] = 21;
    PressHand1(0, 0);
    PressCell(2, 2);
    EXPECT_EQ(Status(), "Player 1 の Square、持ち駒から c3 に打つ。Player 2 の手番、2 手目");
    m_view->OnNewGame();
    for (const auto& [fromFile, fromRank, toFile, toRank] :
         {std::array{1, 3, 1, 2}, {0, 0, 1, 2}, {3, 3, 3, 2}, {1, 2, 2, 4}})
        Move(fromFile, fromRank, toFile, toRank);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Player 2 Win!!"});
    EXPECT_EQ(m_catcher.names.back(),
              "Player 2 の Horse、d3 から c1、Player 1 の Ring を取りました");
    EXPECT_EQ(Status(),
              "対局終了: Player 2 の勝ち、Ring を取りました。Ctrl+N で新しい対局を始めます");
}

TEST_F(AccessibleTest, ARingThatArrivedWinsAtTheNextBoardMove) {
    m_view->MakeWordsAlways();
    m_doc.m_board.fill(0);
    m_doc.m_board[CellIndex(2, 1)] = MakeCode(Ring, 1);
    m_doc.m_board[CellIndex(4, 3)] = MakeCode(Ring, 2);
    Repaint();
    Move(2, 1, 2, 0);
    EXPECT_EQ(Status(), "Player 1 Ring c4 to c5, the Ring has arrived. Player 2 to move, turn 2");
    Move(4, 3, 4, 4);
    ASSERT_EQ(Messages(), std::vector<std::string>{"Player 1 Win!!"});
    EXPECT_EQ(m_catcher.names.back(), "Player 2 Ring a2 to a1. The Ring has arrived");
    EXPECT_EQ(Status(), "Game over: Player 1 wins, the Ring has arrived. Ctrl+N starts a new game");
}

// No key of a whole game played with the keys alone is silent: each says the place the cursor
// reaches or a new sentence. The Horses go out and back until the game is drawn at turn 300.
TEST_F(AccessibleTest, NoKeyOfAWholeGameIsSilent) {
    m_view->MakeWordsAlways();
    const std::array<int, 2> cycle[] = {{Cell(4, 4), Cell(3, 2)},
                                        {Cell(0, 0), Cell(1, 2)},
                                        {Cell(3, 2), Cell(4, 4)},
                                        {Cell(1, 2), Cell(0, 0)}};
    int keys = 0;
    int silent = 0;
    const auto press = [&](Qt::Key key) {
        const int place = CursorPlace();
        const std::string status = Status();
        Key(key);
        ++keys;
        if (CursorPlace() == place && Status() == status && ++silent <= 3)
            ADD_FAILURE() << "key " << keys << " (" << key << ") said nothing after " << status;
    };
    press(Qt::Key_Up); // shows the cursor on the Ring
    for (int n = 0; n < kDrawTurn - 1; ++n)
        for (int place : cycle[n % 4]) {
            for (Qt::Key arrow : ArrowsTo(CursorPlace(), place))
                press(arrow);
            press(Qt::Key_Return);
        }
    EXPECT_EQ(silent, 0);
    EXPECT_GT(keys, 4 * (kDrawTurn - 1));
    EXPECT_EQ(Messages(), std::vector<std::string>{"300 turn over, draw."});
    EXPECT_EQ(m_catcher.names.back(), "Player 1 Horse b3 to a1");
    const std::string over = "Game over: Drawn game, turn 300. Ctrl+N starts a new game";
    EXPECT_EQ(Status(), over);
    Key(Qt::Key_L);
    EXPECT_EQ(Status(), "Last move: Player 1 Horse b3 to a1");
    Key(Qt::Key_Return);
    EXPECT_EQ(Status(), over);
}

// With no client listening nothing is sent, and no words are made: the status line says only
// whose move it is, worked out when asked.
TEST_F(AccessibleTest, NothingIsSentWhileNoClientListens) {
    ASSERT_FALSE(QAccessible::isActive());
    Key(Qt::Key_Left);
    Key(Qt::Key_Return);
    Key(Qt::Key_L);
    Move(1, 3, 1, 2);
    EXPECT_TRUE(m_seen.empty());
    EXPECT_EQ(Status(), "Player 2 to move, turn 2");
    m_view->SetTurnState({.m_player = 2, .m_turn = 299});
    Move(0, 0, 1, 2); // draws the game
    EXPECT_EQ(m_catcher.names, std::vector<std::string>{""});
}

} // namespace
} // namespace tesu::test
