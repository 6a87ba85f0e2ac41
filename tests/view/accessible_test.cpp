// What a screen reader reads of the view through Qt's accessibility interfaces: a child per
// place named with what stands there, the focus on the keyboard's place, a checked selection,
// and no event at all while no client listens. The events and the words said after a move
// are read through the accessibility bus in tests/accessibility.

#include "view/places.h"
#include "view_fixture.h"

#include <QAccessible>
#include <QAccessibleEvent>

namespace tesu::testing {
namespace {

std::vector<QAccessible::Event>* g_seen = nullptr;

void RecordEvent(QAccessibleEvent* event) {
    if (g_seen != nullptr)
        g_seen->push_back(event->type());
}

class AccessibleTest : public ViewTest {
protected:
    void SetUp() override {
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
    }
    QAccessibleInterface* View() const { return QAccessible::queryAccessibleInterface(Widget()); }
    QString Name(int child) const { return View()->child(child)->text(QAccessible::Name); }
    void Key(Qt::Key key) { QTest::keyClick(Widget(), key); }
    int Cell(int file, int rank) const {
        return layout::IndexOfPlace({layout::Region::Board, file, rank});
    }

    std::vector<QAccessible::Event> m_seen;
};

TEST_F(AccessibleTest, EveryPlaceIsAChildNamedWithWhatStandsThereOnItsSquare) {
    QAccessibleInterface* view = View();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->text(QAccessible::Name), "TESU board");
    ASSERT_EQ(view->childCount(), 50); // 49 places and the status line
    m_doc.m_hand2[3] = 22;
    const struct {
        layout::Place place;
        const char* name;
    } cases[] = {
        {{layout::Region::Board, 2, 4}, "file 2 rank 4: Player 1 Ring"},
        {{layout::Region::Board, 0, 0}, "file 0 rank 0: Player 2 Horse"},
        {{layout::Region::Board, 1, 1}, "file 1 rank 1: Player 2 Triangle"},
        {{layout::Region::Board, 2, 2}, "file 2 rank 2: empty"},
        {{layout::Region::Hand2, 0, 3}, "Player 2 hand, slot 3: Player 2 Square"},
        {{layout::Region::Hand1, 2, 0}, "Player 1 hand, slot 8: empty"},
    };
    for (const auto& c : cases) {
        const int index = layout::IndexOfPlace(c.place);
        QAccessibleInterface* place = view->child(index);
        EXPECT_EQ(place->text(QAccessible::Name).toStdString(), c.name);
        EXPECT_EQ(view->indexOfChild(place), index);
        EXPECT_EQ(place->role(), QAccessible::CheckBox);
        const CPoint o = layout::OriginOfPlace(c.place);
        const QRect square(Widget()->mapToGlobal(QPoint(o.x - 4, o.y - 4)), QSize(88, 88));
        EXPECT_EQ(place->rect(), square) << c.name;
        EXPECT_EQ(view->childAt(square.center().x(), square.center().y()), place);
    }
    // The children are made once and stay the same objects.
    EXPECT_EQ(View()->child(7), view->child(7));
    EXPECT_EQ(view->child(49)->text(QAccessible::Name), "Player 1 turn, 1 turn");
}

TEST_F(AccessibleTest, TheFocusFollowsTheCursorAndASelectionIsChecked) {
    EXPECT_EQ(View()->focusChild(), nullptr);
    Key(Qt::Key_Left); // onto player 1's Ring
    Key(Qt::Key_Left);
    Key(Qt::Key_Up);
    const int at = m_view->GetCursorPlace();
    ASSERT_EQ(at, Cell(3, 3));
    EXPECT_EQ(View()->focusChild(), View()->child(at));
    EXPECT_TRUE(View()->child(at)->state().focused);
    EXPECT_FALSE(View()->child(Cell(3, 4))->state().focused);

    // The Triangle selected: checked, and its destination named as one.
    Key(Qt::Key_Return);
    EXPECT_TRUE(View()->child(at)->state().checked);
    EXPECT_EQ(Name(Cell(3, 2)), "file 3 rank 2: empty, legal destination");
    EXPECT_EQ(Name(Cell(2, 3)), "file 2 rank 3: empty");
    Key(Qt::Key_Escape);
    EXPECT_FALSE(View()->child(at)->state().checked);
    EXPECT_EQ(Name(Cell(3, 2)), "file 3 rank 2: empty");

    // A hand piece selected.
    m_doc.m_hand1[0] = 21;
    PressHand1(0, 0);
    EXPECT_TRUE(
        View()->child(layout::IndexOfPlace({layout::Region::Hand1, 0, 0}))->state().checked);
    EXPECT_EQ(Name(Cell(2, 3)), "file 2 rank 3: empty, legal destination");
}

// With no client listening nothing is sent, and the status line's words are not even made.
TEST_F(AccessibleTest, NothingIsSentWhileNoClientListens) {
    ASSERT_FALSE(QAccessible::isActive());
    Key(Qt::Key_Left);
    Key(Qt::Key_Return);
    Move(1, 3, 1, 2);
    EXPECT_TRUE(m_seen.empty());
    EXPECT_EQ(View()->child(49)->text(QAccessible::Name), "Player 2 turn, 2 turn");
}

} // namespace
} // namespace tesu::testing
