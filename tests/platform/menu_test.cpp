// Resources by id, and context menus popped up for a window.

#include "platform/resource/resource.h"
#include "platform/window/menu.h"
#include "recording_window.h"
#include "support/when_open.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace tesu {
namespace {

using test::RecordingWindow;
using test::WhenOpen;

constexpr UINT kContextMenu = 7119;
constexpr UINT kNewGame = 57600;
constexpr UINT kGameEnd = 57665;

void RegisterContextMenu() {
    // The outermost entry is a nameless holder whose items are the submenus. A popup shows the
    // items of the first one, so "Second" is there to prove that it stays out.
    RegisterMenuResource(kContextMenu, {"",
                                        0,
                                        false,
                                        {{"編集",
                                          0,
                                          false,
                                          {{"New Game(&N)\tCtrl+N", kNewGame, false, {}},
                                           {"", 0, true, {}},
                                           {"Game End(&X)", kGameEnd, false, {}}}},
                                         {"Second", 0, false, {{"Never shown", 1, false, {}}}}}});
}

TEST(Resources, StringsAndMenusAreFoundByTheirId) {
    // An id that was never registered gives an empty string, and registering the same id again
    // replaces the text: "a" is gone two lines later.
    EXPECT_EQ(LoadStringResource(7306), "");
    RegisterStringResource(7306, "a");
    RegisterStringResource(7306, "編集");
    EXPECT_EQ(LoadStringResource(7306), "編集");

    EXPECT_EQ(FindMenuResource(7404), nullptr);
    RegisterContextMenu();
    const MenuTemplate* menu = FindMenuResource(kContextMenu);
    ASSERT_NE(menu, nullptr);
    // Submenu 0, entry 2: the separator counts as an entry, so "Game End" comes after "New Game"
    // at 0 and the separator at 1.
    EXPECT_EQ(menu->items.at(0).items.at(2).id, kGameEnd);
}

TEST(ContextMenuManager, RegistersOnlyMenusThatExist) {
    RegisterContextMenu();
    CContextMenuManager* manager = GetContextMenuManager();
    EXPECT_EQ(manager, GetContextMenuManager());
    EXPECT_FALSE(manager->AddMenu("nothing", 7405));
    EXPECT_FALSE(manager->HasMenu("nothing"));
    EXPECT_TRUE(manager->AddMenu("編集", kContextMenu));
    EXPECT_TRUE(manager->HasMenu("編集"));
    RecordingWindow window;
    // For an id without a menu the call returns 0 at once, the same value as for a menu closed
    // without a choice.
    EXPECT_EQ(manager->ShowPopupMenu(7405, 0, 0, &window, TRUE), 0u);
}

struct Item {
    QString text;
    bool separator;
    bool operator==(const Item&) const = default;
};

struct PopupCase {
    // Also becomes the last part of the test's name, so it may hold just letters, digits and
    // underscores and must differ from case to case.
    const char* name;
    int x, y;
    // With TRUE the choice is sent to the owner window as a command as well as returned; with
    // FALSE it is just returned.
    BOOL ownMessage;
    Qt::Key key;
    UINT chosen;
    std::vector<UINT> commands;
};

void PrintTo(const PopupCase& c, std::ostream* os) {
    *os << c.name;
}

class Popup : public testing::TestWithParam<PopupCase> {};

TEST_P(Popup, ShowsTheFirstSubmenuAndSendsTheChoice) {
    const PopupCase& c = GetParam();
    RegisterContextMenu();
    RecordingWindow window;
    ASSERT_TRUE(window.ShowAt(200, 150));
    std::vector<Item> items;
    QPoint shownAt;
    UINT chosen = 0;
    // ShowPopupMenu returns the choice, so it cannot return before the menu is done. The keys
    // therefore have to come from the last function, which gets the menu while it is open.
    WhenOpen(
        [&] {
            chosen = GetContextMenuManager()->ShowPopupMenu(kContextMenu, c.x, c.y, &window,
                                                            c.ownMessage);
        },
        test::ActivePopup,
        [&](QWidget* open) {
            shownAt = open->pos();
            for (const QAction* action : open->actions())
                items.push_back({action->text(), action->isSeparator()});
            // A mnemonic or Escape closes the menu by itself. The Down key merely highlights "New
            // Game", so the menu is still the active popup and Return is needed to choose it.
            QTest::keyClick(open, c.key);
            if (QApplication::activePopupWidget() == open)
                QTest::keyClick(open, Qt::Key_Return);
        });

    EXPECT_EQ(chosen, c.chosen);
    EXPECT_EQ(window.commands, c.commands);
    const std::vector<Item> expected{
        {"New Game(&N)\tCtrl+N", false}, {"", true}, {"Game End(&X)", false}};
    EXPECT_EQ(items, expected);
    // An x of -1 stands for a menu opened from the keyboard, which goes 5 pixels right of and
    // below the client origin. Other positions are screen coordinates and are used as given.
    const QPoint wanted =
        c.x == -1 ? window.GetSafeWidget()->mapToGlobal(QPoint(5, 5)) : QPoint(c.x, c.y);
    EXPECT_EQ(shownAt, wanted);
}

const PopupCase kPopups[] = {
    {"MnemonicSendsToOwner", 40, 30, TRUE, Qt::Key_X, kGameEnd, {kGameEnd}},
    {"KeyboardPlacementBelowClientOrigin", -1, -1, TRUE, Qt::Key_Down, kNewGame, {kNewGame}},
    {"WithoutOwnMessageOnlyReturns", 60, 50, FALSE, Qt::Key_N, kNewGame, {}},
    {"EscapeChoosesNothing", 40, 30, TRUE, Qt::Key_Escape, 0, {}},
};

INSTANTIATE_TEST_SUITE_P(ContextMenuManager, Popup, testing::ValuesIn(kPopups),
                         [](const testing::TestParamInfo<PopupCase>& info) {
                             return info.param.name;
                         });

} // namespace
} // namespace tesu
