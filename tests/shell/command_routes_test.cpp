// Every route of every command: the menu bar, the context menu, the accelerators, the tool
// bar, the customize button and the bar menu, each checked by what the command does.

#include "app_fixture.h"
#include "platform/profile/profile.h"
#include "resources/resource.h"
#include "shell/about_dlg.h"
#include "shell/bars/command_tool_bar.h"
#include "shell/bars/customize_dialog.h"
#include "shell/main_frame.h"
#include "support/when_open.h"
#include "view/tesu_view.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <vector>

namespace tesu::test {
namespace {

// One way to issue a command. The name labels failures; issue gets the running fixture as an
// argument, so routes can be built outside a test.
struct Route {
    const char* name;
    std::function<void(AppTest&)> issue;
};

// Texts as the menus hold them, with & before the access key and, for New Game, a tab and the
// shortcut. They are used to find the items, so a changed menu text must be changed here too.
const QString kMenu = QStringLiteral("Menu(&F)");
const QString kView = QStringLiteral("View(&V)");
const QString kHelp = QStringLiteral("Help(&H)");
const QString kLooks = QStringLiteral("アプリケーションの外観(&A)");
const QString kNewGame = QStringLiteral("New Game(&N)\tCtrl+N");
const QString kGameEnd = QStringLiteral("Game End(&X)");
const QString kAbout = QStringLiteral("About TESU(&A)...");
const QString kCustomize = QStringLiteral("カスタマイズ...");

// The pointer serves as the name and is read again when the route is issued, so it has to be a
// literal or something else that outlives the Route.
Route Keys(const char* keys) {
    return {keys, [keys](AppTest& t) { t.PressKeys(QKeySequence(QString::fromLatin1(keys))); }};
}

Route Button(UINT id) {
    return {"tool bar", [id](AppTest& t) { t.ClickToolButton(id); }};
}

// Both lambdas copy the text, because the route is issued long after this function's argument may
// be gone.
Route ContextMenuItem(const QString& item) {
    return {"context menu", [item](AppTest& t) {
                t.WithContextMenu([item](QMenu* menu) { AppTest::ClickItem(menu, item); });
            }};
}

class CommandRoutesTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        Start();
    }

    // A game under way: player 2 to move at turn 9 with a piece selected and its
    // destinations marked, the game over, a piece gone, a scribble on the screen.
    void PlayAWhile() {
        View().SetTurnState({.m_player = 2, .m_turn = 9});
        // The click at (596, 138) goes through the view's own handler, so selection and marks
        // arise as in play.
        View().OnLButtonDown(0, CPoint{686 - 90, 48 + 90}); // player 2's Triangle
        // A failed ASSERT leaves only this function; the calling test goes on with its route.
        ASSERT_EQ(View().GetSelection().m_pieceSelected, 1);
        ASSERT_NE(View().GetLegalMarks(), Marks{});
        // Set after the click, so that the click meets a game still running.
        View().SetTurnState({.m_player = 2, .m_turn = 9, .m_gameOver = 1});
        // Changed directly in the document, so New Game has to reset the board itself and not just
        // the view's state.
        m_app->GetDocument()->m_board[0] = 0;
        // A red square of 50 by 50 from (300, 100) that belongs to no game picture; repainting
        // only the pieces or marks could leave it behind. Each GetDC needs its ReleaseDC.
        CDC* dc = View().GetDC();
        dc->FillSolidRect(300, 100, 50, 50, RGB(255, 0, 0));
        View().ReleaseDC(dc);
    }
};

TEST_F(CommandRoutesTest, NewGameFromEveryRouteStartsAFreshGameInTheSameDocument) {
    // The copy keeps the picture of the untouched game, while the surface itself is drawn over in
    // each round.
    const QImage freshGame = View().Surface().copy();
    const CTESUDoc freshDocument;
    CTESUDoc* const document = m_app->GetDocument();
    const std::vector<Route> routes = {
        {"menu", [](AppTest& t) { t.ChooseMenuItem({kMenu}, kNewGame); }},
        ContextMenuItem(kNewGame),
        Keys("Ctrl+N"),
        Button(ID_FILE_NEW),
    };
    for (const Route& route : routes) {
        SCOPED_TRACE(route.name);
        // Spoiled anew for each route, so a route that does nothing cannot pass on the fresh game
        // its predecessor left.
        PlayAWhile();
        route.issue(*this);
        ProcessEvents();
        EXPECT_EQ(View().GetTurnState().m_turn, 1);
        EXPECT_EQ(View().GetTurnState().m_player, 1);
        EXPECT_EQ(View().GetTurnState().m_gameOver, 0);
        EXPECT_EQ(View().GetSelection().m_pieceSelected, 0);
        EXPECT_EQ(View().GetLegalMarks(), Marks{});
        // The document is reset in place, so a pointer taken before New Game stays good.
        EXPECT_EQ(m_app->GetDocument(), document);
        EXPECT_EQ(document->m_board, freshDocument.m_board);
        EXPECT_EQ(View().Surface(), freshGame) << "the whole view is repainted";
    }
}

TEST_F(CommandRoutesTest, AboutFromTheHelpMenuAndTheToolBar) {
    const std::vector<Route> routes = {
        {"menu", [](AppTest& t) { t.ChooseMenuItem({kHelp}, kAbout); }},
        Button(ID_APP_ABOUT),
    };
    for (const Route& route : routes) {
        SCOPED_TRACE(route.name);
        // Stays empty if no dialog opens, and then the comparison below fails.
        QString caption;
        // A modal dialog can hold up the command until it is closed, so the check and the close
        // are handed over together with the route.
        test::WhenOpen([&] { route.issue(*this); }, test::ActiveModal,
                       [&](QWidget* modal) {
                           EXPECT_NE(qobject_cast<CAboutDlg*>(modal), nullptr);
                           caption = modal->windowTitle();
                           modal->close();
                       });
        EXPECT_EQ(caption, QStringLiteral("TESU について"));
    }
}

TEST_F(CommandRoutesTest, OpenAndSaveFromTheirKeysAndTheToolBar) {
    const std::vector<Route> open = {Keys("Ctrl+O"), Button(ID_FILE_OPEN)};
    for (const Route& route : open) {
        SCOPED_TRACE(route.name);
        // The counter runs on through the whole test, so each route is measured against its own
        // start. No answers are queued, so the chooser cancels and the call itself is the proof
        // that the command arrived.
        const int before = m_chooser->openCalls;
        route.issue(*this);
        EXPECT_EQ(m_chooser->openCalls, before + 1);
    }
    const std::vector<Route> save = {Keys("Ctrl+S"), Button(ID_FILE_SAVE)};
    for (const Route& route : save) {
        SCOPED_TRACE(route.name);
        const int before = m_chooser->saveCalls;
        route.issue(*this);
        EXPECT_EQ(m_chooser->saveCalls, before + 1);
        EXPECT_EQ(m_chooser->proposedName, QStringLiteral("TESU"));
    }
}

TEST_F(CommandRoutesTest, EveryLookFromTheViewMenu) {
    // The ids are written as numbers because the profile stores them: renumbering a look would
    // give another meaning to profiles already written.
    const std::vector<std::pair<QString, UINT>> items = {
        {QStringLiteral("Windows 2000(&2)"), 205},    {QStringLiteral("Office XP(&X)"), 206},
        {QStringLiteral("Windows XP(&W)"), 207},      {QStringLiteral("Office 2003(&3)"), 208},
        {QStringLiteral("Visual Studio 200&5"), 209}, {QStringLiteral("Visual Studio 200&8"), 210},
    };
    for (const auto& [text, id] : items) {
        SCOPED_TRACE(text.toStdString());
        ChooseMenuItem({kView, kLooks}, text);
        EXPECT_EQ(m_app->m_appLook, id);
        // Read afresh from the file, so the look must be stored at the click and not only when the
        // program ends. The default 0 is none of the ids, so a missing entry fails.
        EXPECT_EQ(ReadProfile()->GetInt("Workspace", "ApplicationLook", 0), static_cast<int>(id));
    }
    // These four lie one submenu deeper than the looks above.
    const std::vector<std::pair<QString, UINT>> office2007 = {
        {QStringLiteral("ブルー スタイル(&B)"), 215},
        {QStringLiteral("ブラック スタイル(&L)"), 216},
        {QStringLiteral("シルバー スタイル(&S)"), 217},
        {QStringLiteral("アクア スタイル(&A)"), 218},
    };
    for (const auto& [text, id] : office2007) {
        SCOPED_TRACE(text.toStdString());
        ChooseMenuItem({kView, kLooks, QStringLiteral("Office 2007(&7)")}, text);
        EXPECT_EQ(m_app->m_appLook, id);
        EXPECT_EQ(ReadProfile()->GetInt("Workspace", "ApplicationLook", 0), static_cast<int>(id));
    }
}

TEST_F(CommandRoutesTest, CustomizeFromTheCustomizeButtonAndTheBarMenu) {
    const std::vector<Route> routes = {
        {"customize button",
         [](AppTest& t) {
             // The click opens a popup, which may keep its own loop running, so the choice in it
             // is passed along and not made afterwards.
             test::WhenOpen(
                 [&t] {
                     QTest::mouseClick(t.Frame().ToolBar()->CustomizeButton(), Qt::LeftButton);
                 },
                 test::ActivePopup,
                 [](QWidget* menu) { AppTest::ClickItem(static_cast<QMenu*>(menu), kCustomize); });
         }},
        {"bar menu",
         [](AppTest& t) {
             QToolBar* bar = t.Frame().ToolBar();
             test::WhenOpen(
                 [bar] {
                     // On the bar's handle: the bar area, not a button.
                     const QPoint handle(3, bar->height() / 2);
                     // The event carries the same point twice, in the bar's coordinates and on the
                     // screen. It is sent directly to the bar, so no real mouse position matters.
                     QContextMenuEvent request(QContextMenuEvent::Mouse, handle,
                                               bar->mapToGlobal(handle));
                     QApplication::sendEvent(bar, &request);
                 },
                 test::ActivePopup,
                 [](QWidget* menu) { AppTest::ClickItem(static_cast<QMenu*>(menu), kCustomize); });
         }},
    };
    for (const Route& route : routes) {
        SCOPED_TRACE(route.name);
        // A dialog left over from the route before would let the check below pass even if this
        // route did nothing.
        ASSERT_EQ(Frame().OpenCustomizeDialog(), nullptr);
        route.issue(*this);
        ProcessEvents();
        ASSERT_NE(Frame().OpenCustomizeDialog(), nullptr);
        EXPECT_TRUE(Frame().OpenCustomizeDialog()->isVisible());
        // Since the dialog is not modal, the route returns while it is open and the test can look
        // at it directly.
        EXPECT_FALSE(Frame().OpenCustomizeDialog()->isModal());
        Frame().OpenCustomizeDialog()->close();
        // The close has to be fully done before the next round expects no dialog.
        ProcessEvents();
    }
}

// Copy, cut, paste, undo, print and the pane keys have no handler: the keys are taken and do
// nothing, the buttons are greyed.
TEST_F(CommandRoutesTest, CommandsWithoutAHandlerDoNothing) {
    // Counts the key presses that get through to the view. Modifiers are left out, since pressing
    // Ctrl+Z also sends a press of Ctrl alone, which is no command. Returning false lets the view
    // receive the event as usual.
    struct KeyCounter : QObject {
        int keys = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() != QEvent::KeyPress)
                return false;
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key != Qt::Key_Shift && key != Qt::Key_Control && key != Qt::Key_Alt)
                ++keys;
            return false;
        }
    } counter;
    ViewWidget()->installEventFilter(&counter);
    // Turn 5 differs from the turn 1 of a new game, so a key that started one would be noticed.
    View().SetTurnState({.m_turn = 5});
    const QImage before = View().Surface().copy();
    for (const char* keys : {"Ctrl+Z", "Alt+Backspace", "Ctrl+X", "Shift+Del", "Ctrl+C", "Ctrl+Ins",
                             "Ctrl+V", "Shift+Ins", "F6", "Shift+F6"}) {
        SCOPED_TRACE(keys);
        PressKeys(QKeySequence(QString::fromLatin1(keys)));
        ProcessEvents();
        EXPECT_EQ(counter.keys, 0) << "the key reached the view";
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    EXPECT_EQ(View().GetTurnState().m_turn, 5);
    EXPECT_EQ(View().Surface(), before);
    // Both counters start at 0 and only grow, so a sum of 0 means that neither dialog was asked
    // for.
    EXPECT_EQ(m_chooser->openCalls + m_chooser->saveCalls, 0);
    for (UINT id : {ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_FILE_PRINT}) {
        SCOPED_TRACE(id);
        ASSERT_NE(ToolButton(id), nullptr);
        EXPECT_FALSE(ToolButton(id)->isEnabled());
        // Clicked although greyed: the turn checked after the loop must still be 5.
        ClickToolButton(id);
    }
    EXPECT_EQ(View().GetTurnState().m_turn, 5);
    ViewWidget()->removeEventFilter(&counter);
}

// Game End ends the loop at once with exit code 0, asking nothing; the end stores the
// workspace as a close of the window does, and the window goes before it is written.
class GameEndTest : public AppTest, public ::testing::WithParamInterface<int> {};

TEST_P(GameEndTest, QuitsAtOnceWithExitCodeZeroStoringTheWorkspace) {
    Start();
    const std::vector<Route> routes = {
        {"menu", [](AppTest& t) { t.ChooseMenuItem({kMenu}, kGameEnd); }},
        ContextMenuItem(kGameEnd),
    };
    // One route per run, because the application can be ended only once after a start.
    const Route& route = routes[static_cast<std::size_t>(GetParam())];
    SCOPED_TRACE(route.name);
    route.issue(*this);
    // The loop must end by itself; -1 would mean that it had to be stopped.
    EXPECT_EQ(RunUntilQuit(), 0);
    EXPECT_FALSE(Frame().isVisible());
    const QWidgetList windows = QApplication::topLevelWidgets();
    // Hidden windows can still be in the list, so only visible ones count as a box left open.
    EXPECT_TRUE(std::none_of(windows.begin(), windows.end(), [](const QWidget* window) {
        return window->isVisible();
    })) << "no box asks anything";
    // Read before the fixture is torn down, so the values can only come from Game End itself.
    EXPECT_FALSE(ReadProfile()->GetBinary("Workspace", "BarState").isEmpty());
    EXPECT_FALSE(ReadProfile()->GetBinary("Workspace", "WindowPlacement").isEmpty());
    // No look was chosen here, so 210 is the one a start with an empty profile takes.
    EXPECT_EQ(ReadProfile()->GetInt("Workspace", "ApplicationLook", 0), 210);
}

// The values are indexes into the test's routes, so the list, the values and the names must change
// together: a 2 would read past the two routes and be named ContextMenu.
INSTANTIATE_TEST_SUITE_P(Routes, GameEndTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == 0 ? std::string("Menu")
                                                    : std::string("ContextMenu");
                         });

} // namespace
} // namespace tesu::test
