// What a person sees of the menus and the status bar: the menu bar's texts and marks, the
// prompts while an item or a button is highlighted, the tool tips and the lock indicators.

#include "app_fixture.h"
#include "resources/resource.h"
#include "shell/bars/command_tool_bar.h"
#include "shell/bars/frame_status_bar.h"
#include "shell/bars/tool_bar_set.h"
#include "shell/commands/command_actions.h"
#include "shell/main_frame.h"

#include <QAction>
#include <QActionGroup>
#include <QHelpEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

namespace tesu::test {
namespace {

// One line per item: its depth as indentation, its text, and "-" for a separator.
void DescribeMenu(const QMenu& menu, int depth, QStringList& lines) {
    // Lines come out in display order, each submenu's items directly after the item that opens it.
    // Two spaces per level put an item of a top menu at two spaces and one in the Office 2007
    // submenu at six.
    for (const QAction* action : menu.actions()) {
        const QString indent(depth * 2, QLatin1Char(' '));
        lines.append(indent + (action->isSeparator() ? QStringLiteral("-") : action->text()));
        if (action->menu() != nullptr)
            DescribeMenu(*action->menu(), depth + 1, lines);
    }
}

// Titles stand without indentation and their items start at depth 1. Every entry of the bar must
// have a menu, because it is dereferenced unchecked.
QStringList DescribeMenuBar(const QMenuBar& bar) {
    QStringList lines;
    for (const QAction* top : bar.actions()) {
        lines.append(top->text());
        DescribeMenu(*top->menu(), 1, lines);
    }
    return lines;
}

// The items of the looks that carry a mark, by id.
std::vector<UINT> MarkedLooks(const CMainFrame& frame) {
    // An id is added once for each checked action, in ascending order. Two marked actions with the
    // same id would therefore give it twice and fail a comparison with a single-element list.
    std::vector<UINT> marked;
    for (UINT id = ID_VIEW_APPLOOK_FIRST; id <= ID_VIEW_APPLOOK_LAST; ++id) {
        for (const QAction* action : frame.Actions().ActionsOf(id)) {
            if (action->isChecked())
                marked.push_back(id);
        }
    }
    return marked;
}

// Starts the application before each test, so every body begins with a running frame, the idle
// message and look 210.
class MenusTest : public AppTest {
protected:
    void SetUp() override {
        // GoogleTest calls only this override, so the base fixture has to be set up from here, and
        // before the application starts.
        AppTest::SetUp();
        Start();
    }
    QString Message() const { return Frame().StatusBar()->MessageText(); }
};

TEST_F(MenusTest, TheMenuBarHoldsExactlyTheFramesMenu) {
    // Whole lists are compared, so an added, missing or moved item fails as much as a changed
    // text. The texts keep the mnemonic marks and the shortcut after the tab.
    const QStringList expected = {
        QStringLiteral("Menu(&F)"),
        QStringLiteral("  New Game(&N)\tCtrl+N"),
        QStringLiteral("  -"),
        QStringLiteral("  Game End(&X)"),
        QStringLiteral("View(&V)"),
        QStringLiteral("  アプリケーションの外観(&A)"),
        QStringLiteral("    Windows 2000(&2)"),
        QStringLiteral("    Office XP(&X)"),
        QStringLiteral("    Windows XP(&W)"),
        QStringLiteral("    Office 2003(&3)"),
        QStringLiteral("    Visual Studio 200&5"),
        QStringLiteral("    Visual Studio 200&8"),
        QStringLiteral("    Office 2007(&7)"),
        QStringLiteral("      ブルー スタイル(&B)"),
        QStringLiteral("      ブラック スタイル(&L)"),
        QStringLiteral("      シルバー スタイル(&S)"),
        QStringLiteral("      アクア スタイル(&A)"),
        QStringLiteral("Help(&H)"),
        QStringLiteral("  About TESU(&A)..."),
    };
    EXPECT_EQ(DescribeMenuBar(*Frame().menuBar()), expected);
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("TESU"));
}

TEST_F(MenusTest, TheCurrentLookCarriesTheOnlyRadioMark) {
    QMenu* looks =
        OpenMenu({QStringLiteral("View(&V)"), QStringLiteral("アプリケーションの外観(&A)")});
    ASSERT_NE(looks, nullptr);
    EXPECT_EQ(MarkedLooks(Frame()), std::vector<UINT>{210});
    const QAction* vs2008 = FindAction(looks->actions(), QStringLiteral("Visual Studio 200&8"));
    ASSERT_NE(vs2008, nullptr);
    // The group is checked for null first because the next line reads its exclusiveness, which is
    // what tells a radio item from a plain check mark.
    ASSERT_NE(vs2008->actionGroup(), nullptr);
    EXPECT_TRUE(vs2008->actionGroup()->isExclusive()) << "drawn as a radio item";
    for (const QAction* item : looks->actions())
        EXPECT_TRUE(item->isEnabled()) << item->text().toStdString();
    // The menus are closed first because ChooseMenuItem starts again from the menu bar with the
    // full path.
    CloseMenus();

    ChooseMenuItem({QStringLiteral("View(&V)"), QStringLiteral("アプリケーションの外観(&A)"),
                    QStringLiteral("Office 2007(&7)")},
                   QStringLiteral("ブラック スタイル(&L)"));
    // Comparing the whole list shows both halves of the change: 216 gained the mark and 210 lost
    // it.
    EXPECT_EQ(MarkedLooks(Frame()), std::vector<UINT>{216});
}

TEST_F(MenusTest, AHighlightedItemShowsItsPromptAndTheIdleMessageReturns) {
    EXPECT_EQ(Message(), QStringLiteral("準備完了"));
    QMenu* menu = OpenMenu({QStringLiteral("Menu(&F)")});
    ASSERT_NE(menu, nullptr);
    const struct {
        QString item;
        QString prompt;
    } items[] = {
        {QStringLiteral("New Game(&N)\tCtrl+N"), QStringLiteral("新しくゲームを始める")},
        {QStringLiteral("Game End(&X)"), QStringLiteral("アプリケーションを終了する")},
    };
    for (const auto& [item, prompt] : items) {
        // Moving the pointer to the middle of the item's rectangle highlights it as a person
        // would. The prompt must be there at once, as no waiting follows.
        QTest::mouseMove(menu, menu->actionGeometry(FindAction(menu->actions(), item)).center());
        EXPECT_EQ(Message(), prompt);
    }
    menu->close();
    // The idle message may return only after further events have run, so it is polled for instead
    // of being read once.
    EXPECT_TRUE(QTest::qWaitFor([this] { return Message() == QStringLiteral("準備完了"); }));

    QMenu* looks =
        OpenMenu({QStringLiteral("View(&V)"), QStringLiteral("アプリケーションの外観(&A)")});
    ASSERT_NE(looks, nullptr);
    QTest::mouseMove(
        looks, looks->actionGeometry(FindAction(looks->actions(), QStringLiteral("Office XP(&X)")))
                   .center());
    // The message must be empty here, not the idle text: highlighting an item without a prompt
    // still replaces what was shown.
    EXPECT_EQ(Message(), QString()) << "a look has no string, so no prompt";
    CloseMenus();
    EXPECT_TRUE(QTest::qWaitFor([this] { return Message() == QStringLiteral("準備完了"); }));
}

TEST_F(MenusTest, TheContextMenuShowsItsItemsAndPrompts) {
    QStringList texts;
    QString prompt;
    // The callback runs while the menu is open and closes it itself. Texts and prompt are copied
    // out, since the menu is not to be used after the callback.
    WithContextMenu([&](QMenu* menu) {
        for (const QAction* action : menu->actions())
            texts.append(action->text());
        QTest::mouseMove(menu, menu->actionGeometry(menu->actions().front()).center());
        prompt = Message();
        menu->close();
    });
    EXPECT_EQ(texts, (QStringList{QStringLiteral("New Game(&N)\tCtrl+N"),
                                  QStringLiteral("Game End(&X)")}));
    EXPECT_EQ(prompt, QStringLiteral("新しくゲームを始める"));
}

TEST_F(MenusTest, ToolBarButtonsShowPromptsAndToolTips) {
    // The Print row covers a button without strings: entering it empties the message, and no tool
    // tip appears. The other rows expect both, also for Cut, Copy and Paste, which are disabled.
    const struct {
        UINT id;
        QString prompt;
        QString toolTip; // empty: none shows
    } buttons[] = {
        {ID_FILE_NEW, QStringLiteral("新しくゲームを始める"), QStringLiteral("新規")},
        {ID_FILE_OPEN, QStringLiteral("既存のドキュメントを開く"), QStringLiteral("開く")},
        {ID_FILE_SAVE, QStringLiteral("作業中のドキュメントを上書きして保存"),
         QStringLiteral("保存")},
        {ID_EDIT_CUT, QStringLiteral("選択範囲を切り取ってクリップボードに保存"),
         QStringLiteral("切り取り")},
        {ID_EDIT_COPY, QStringLiteral("選択範囲をコピーしてクリップボードに保存"),
         QStringLiteral("コピー")},
        {ID_EDIT_PASTE, QStringLiteral("クリップボードの内容を貼り付け"),
         QStringLiteral("貼り付け")},
        {ID_FILE_PRINT, QString(), QString()},
        {ID_APP_ABOUT, QStringLiteral("プログラム情報、バージョン、著作権を表示します。"),
         QStringLiteral("バージョン情報")},
    };
    for (const auto& [id, prompt, toolTip] : buttons) {
        SCOPED_TRACE(id);
        QToolButton* button = ToolButton(id);
        ASSERT_NE(button, nullptr);
        // The event is sent directly, without moving a pointer. sendEvent returns only after
        // delivery, so the message can be checked on the next line.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(button, &enter);
        EXPECT_EQ(Message(), prompt);
        // The tool tip is shared by the whole application, so the last one has to be gone first.
        // Otherwise the tip of Paste could still be up when Print, which must show none, is
        // tested.
        QToolTip::hideText();
        ASSERT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
        const QPoint centre = button->rect().center();
        QHelpEvent help(QEvent::ToolTip, centre, button->mapToGlobal(centre));
        QApplication::sendEvent(button, &help);
        // A hidden tip counts as empty text, which lets one comparison serve both the buttons with
        // a tip and the one without.
        EXPECT_EQ(QToolTip::isVisible() ? QToolTip::text() : QString(), toolTip);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(button, &leave);
        EXPECT_EQ(Message(), QStringLiteral("準備完了"));
    }
}

// Buttons made after the start, on a bar of the user's own, show their prompts as well; a
// widget under the pointer that is no tool-bar button changes nothing.
TEST_F(MenusTest, AButtonOnABarMadeLaterShowsItsPromptToo) {
    // The bar is created while the application runs and gets its buttons afterwards, so prompts
    // cannot depend on a connection made once at the start for the buttons then present.
    CommandToolBar* bar = Frame().ToolBars().CreateUserToolBar(QStringLiteral("Mine"));
    ASSERT_NE(bar, nullptr);
    Frame().ToolBars().SetButtons(bar->BarId(), {BarButton{ID_APP_EXIT}, BarButton{ID_FILE_NEW}});
    ASSERT_EQ(bar->Buttons().size(), 2u);
    QEvent enter(QEvent::Enter);
    // Index 1 is the second button set above, New Game, which explains the prompt expected below.
    QApplication::sendEvent(bar->ButtonAt(1), &enter);
    EXPECT_EQ(Message(), QStringLiteral("新しくゲームを始める"));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(bar->ButtonAt(1), &leave);
    EXPECT_EQ(Message(), QStringLiteral("準備完了"));

    // The view gets the same kind of event as a button. The idle message has just returned, so any
    // reaction to the view would show as a change.
    QApplication::sendEvent(ViewWidget(), &enter);
    EXPECT_EQ(Message(), QStringLiteral("準備完了"));
}

TEST_F(MenusTest, LockIndicatorsAreLitOnlyWhileTheirLockIsOn) {
    // The offscreen platform cannot tell, so all three are off.
    for (UINT id : {ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL})
        EXPECT_EQ(Frame().StatusBar()->IndicatorText(id), QString());
    // The flags stand for caps, num and scroll in that order: true, false, true lights CAP and
    // SCRL and leaves the middle one empty.
    Frame().StatusBar()->ShowLockKeys({true, false, true});
    EXPECT_EQ(Frame().StatusBar()->IndicatorText(ID_INDICATOR_CAPS), QStringLiteral("CAP"));
    EXPECT_EQ(Frame().StatusBar()->IndicatorText(ID_INDICATOR_NUM), QString());
    EXPECT_EQ(Frame().StatusBar()->IndicatorText(ID_INDICATOR_SCRL), QStringLiteral("SCRL"));
    // A key press reads the state again.
    PressKeys(QKeySequence(Qt::Key_Shift));
    // The state set by hand is replaced by what the platform reports, which is off here, so CAP
    // goes out although nobody called ShowLockKeys again.
    EXPECT_EQ(Frame().StatusBar()->IndicatorText(ID_INDICATOR_CAPS), QString());
}

} // namespace
} // namespace tesu::test
