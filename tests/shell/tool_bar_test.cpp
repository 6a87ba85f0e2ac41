// The tool bars: the standard bar as a person sees it, the customize dialog, moving buttons
// with Alt, and the user images.

#include "app_fixture.h"
#include "resources/resource.h"
#include "shell/bars/command_tool_bar.h"
#include "shell/bars/customize_dialog.h"
#include "shell/bars/tool_bar_icons.h"
#include "shell/bars/tool_bar_set.h"
#include "shell/main_frame.h"
#include "view/tesu_view.h"

#include <QAccessible>
#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <set>

namespace tesu::test {
namespace {

// Works the tool bars the way a user does, with clicks in the customize dialog, drags and menus,
// and then reads the outcome back from the bars. The fixture's helpers find the standard bar, open
// the dialog and press its buttons by label; Ids turns a bar into a list of command ids that can
// be compared with an expected order. The frame and its bars are there only after Start(), so what
// a start reads, such as the user images file, has to be written before it. The icon tests use no
// frame and look at the drawn pictures alone.
std::vector<UINT> Ids(const CommandToolBar& bar) {
    std::vector<UINT> ids;
    for (const BarButton& button : bar.Buttons())
        ids.push_back(button.id);
    return ids;
}

// 0 is a separator and takes up a position of its own, so these positions are also those of
// ButtonAt: 0 is New, 3 a separator, 9 About. Tests below count on them.
const std::vector<UINT> kStandardIds = {ID_FILE_NEW,   ID_FILE_OPEN, ID_FILE_SAVE,  0,
                                        ID_EDIT_CUT,   ID_EDIT_COPY, ID_EDIT_PASTE, 0,
                                        ID_FILE_PRINT, ID_APP_ABOUT};

// Icons are compared as images of one size, since QIcon itself has no comparison.
QImage IconImage(const QIcon& icon) {
    return icon.pixmap(16, 16).toImage();
}

// A strip of three 16 x 15 user images: red, green and blue.
QImage UserImageStrip() {
    QImage strip(48, 15, QImage::Format_RGB32);
    // All red at first; columns 16 to 31 then become green and 32 to 47 blue. Image n therefore
    // begins at column 16 * n, and image 1 is the green one.
    strip.fill(Qt::red);
    for (int y = 0; y < 15; ++y) {
        for (int x = 16; x < 32; ++x)
            strip.setPixel(x, y, qRgb(0, 255, 0));
        for (int x = 32; x < 48; ++x)
            strip.setPixel(x, y, qRgb(0, 0, 255));
    }
    return strip;
}

class ToolBarTest : public AppTest {
protected:
    CommandToolBar& Standard() const { return *Frame().ToolBar(); }
    CustomizeDialog& OpenCustomize() {
        // The call returns with the dialog still open, so a test can go on working in it and watch
        // the bars change.
        Frame().OnCustomizeBars();
        CustomizeDialog* dialog = Frame().OpenCustomizeDialog();
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function
        // returning a reference cannot do.
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    static void Click(QPushButton* button) {
        // A click on a disabled button does nothing, and the test would fail only later at some
        // unrelated check. The label in the message tells which button it was.
        ASSERT_TRUE(button->isEnabled()) << button->text().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // The text must match the whole label, mnemonic included, as in "削除(&D)". The search takes in
    // children at any depth, so it does not matter how the dialog nests its parts.
    static QPushButton* ButtonLabelled(const QWidget& dialog, const QString& text) {
        for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
            if (button->text() == text)
                return button;
        }
        ADD_FAILURE() << "no button " << text.toStdString();
        return nullptr;
    }
};

TEST_F(ToolBarTest, TheStandardBarHoldsItsButtonsInOrderWithTheDisabledOnesGreyed) {
    Start();
    EXPECT_EQ(Standard().windowTitle(), QStringLiteral("標準"));
    EXPECT_EQ(Ids(Standard()), kStandardIds);
    const std::set<UINT> greyed = {ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_FILE_PRINT};
    for (int i = 0; i < static_cast<int>(kStandardIds.size()); ++i) {
        const UINT id = kStandardIds[static_cast<std::size_t>(i)];
        SCOPED_TRACE(id);
        QToolButton* button = Standard().ButtonAt(i);
        // A separator has its position in the list but no tool button.
        if (id == 0) {
            EXPECT_EQ(button, nullptr);
            continue;
        }
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isVisible());
        EXPECT_EQ(button->isEnabled(), greyed.count(id) == 0);
        EXPECT_FALSE(button->icon().isNull());
    }
    EXPECT_TRUE(Standard().isMovable());
    EXPECT_EQ(Standard().allowedAreas(), Qt::AllToolBarAreas);
    EXPECT_EQ(Frame().toolBarArea(&Standard()), Qt::TopToolBarArea);
    ASSERT_NE(Standard().CustomizeButton(), nullptr);
    // The customize button is an action of the bar but not one of its Buttons(), which is why the
    // ids compared above do not contain it.
    EXPECT_EQ(Standard().actions().back()->isVisible(), true) << "the customize button ends it";
}

// Without an icon theme the bar shows our own drawings: one image for each button, each
// different from the others.
TEST(ToolBarIconsTest, EveryStandardCommandHasADrawingOfItsOwn) {
    std::vector<QImage> images;
    for (UINT id : kStandardIds) {
        if (id == 0)
            continue;
        SCOPED_TRACE(id);
        const QImage image = IconImage(DrawnToolBarIcon(id));
        ASSERT_FALSE(image.isNull());
        // Counts the pixels that are not fully transparent. A 16 x 16 picture has 256, so more
        // than 40 rules out an empty or nearly empty drawing.
        int painted = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                painted += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
        }
        EXPECT_GT(painted, 40) << "hardly anything drawn";
        // Each image is compared with those before it, which in the end covers every pair.
        for (const QImage& other : images)
            EXPECT_NE(image, other);
        images.push_back(image);
        // A theme name that cannot be found has to lead back to the same drawing, pixel for pixel.
        EXPECT_EQ(IconImage(ToolBarIcon(id, "no-such-icon-anywhere")), image);
    }
    // A command without a drawing gives a null icon. The customize test below adds this very
    // command and finds its label on the bar.
    EXPECT_TRUE(DrawnToolBarIcon(ID_APP_EXIT).isNull()) << "such a button shows its label";
}

// Each size is drawn when it is first asked for, and every answer is what an icon holding all
// four drawn sizes gives: the same pixmap for any size asked, in either mode, in any order.
TEST(ToolBarIconsTest, DrawnSizesAnswerAsAnIconOfAllFour) {
    const QList<QSize> sides{{16, 16}, {24, 24}, {32, 32}, {48, 48}};
    // The yardstick: an ordinary QIcon filled with the four sizes, each asked for exactly, so that
    // no scaled picture gets in.
    QIcon all;
    for (const QSize& side : sides)
        all.addPixmap(DrawnToolBarIcon(ID_FILE_SAVE).pixmap(side));
    EXPECT_EQ(DrawnToolBarIcon(ID_FILE_SAVE).availableSizes(), sides);
    // One icon serves the whole loop, so later requests meet sizes that earlier ones have already
    // had drawn.
    const QIcon drawn = DrawnToolBarIcon(ID_FILE_SAVE);
    // The sizes come out of order on purpose. 20, 30 and 40 lie between drawn sizes, 12 is below
    // the smallest and 64 above the largest, which QIcon does not enlarge; 16, 24 and 48 match
    // exactly.
    for (int asked : {20, 48, 12, 64, 16, 30, 24, 40})
        for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
            SCOPED_TRACE(::testing::Message() << asked << " mode " << mode);
            const QSize size(asked, asked);
            EXPECT_EQ(drawn.actualSize(size, mode), all.actualSize(size, mode));
            EXPECT_EQ(drawn.pixmap(size, mode).toImage(), all.pixmap(size, mode).toImage());
        }
}

TEST_F(ToolBarTest, TheBarDocksOnAnySide) {
    Start();
    // The bar starts at the top, so top comes last: that way every step is a real move, and the
    // bar ends where it began.
    for (Qt::ToolBarArea area :
         {Qt::LeftToolBarArea, Qt::BottomToolBarArea, Qt::RightToolBarArea, Qt::TopToolBarArea}) {
        // For a bar the window already has, addToolBar moves it to the new area.
        Frame().addToolBar(area, &Standard());
        ProcessEvents();
        EXPECT_EQ(Frame().toolBarArea(&Standard()), area);
        const bool vertical = area == Qt::LeftToolBarArea || area == Qt::RightToolBarArea;
        EXPECT_EQ(Standard().orientation(), vertical ? Qt::Vertical : Qt::Horizontal);
    }
}

TEST_F(ToolBarTest, CustomizeAddsRemovesAndReordersButtonsAndResets) {
    Start();
    CustomizeDialog& dialog = OpenCustomize();
    dialog.SelectBar(AFX_IDW_TOOLBAR);
    // The selected button decides the place: a command is added after it, so with New at 0
    // selected, the new one lands at 1.
    dialog.SelectButton(0);
    dialog.SelectCategory(QStringLiteral("Menu"));
    dialog.SelectCommand(ID_APP_EXIT);
    Click(ButtonLabelled(dialog, QStringLiteral("<< 追加(&I)")));
    std::vector<UINT> expected = kStandardIds;
    expected.insert(expected.begin() + 1, ID_APP_EXIT);
    EXPECT_EQ(Ids(Standard()), expected);
    QToolButton* gameEnd = Standard().ButtonAt(1);
    ASSERT_NE(gameEnd, nullptr);
    EXPECT_TRUE(gameEnd->isEnabled());
    EXPECT_EQ(gameEnd->text(), QStringLiteral("Game End")) << "no image: the label shows";

    // The added button is now the selected one, so it is what moves down: New, Exit, Open becomes
    // New, Open, Exit.
    Click(ButtonLabelled(dialog, QStringLiteral("下へ(&W)")));
    std::swap(expected[1], expected[2]);
    EXPECT_EQ(Ids(Standard()), expected);
    Click(ButtonLabelled(dialog, QStringLiteral("区切り線の挿入(&E)")));
    // The separator goes in after the selected Exit at 2, and so at 3: New, Open, Exit, separator,
    // Save.
    expected.insert(expected.begin() + 3, 0);
    EXPECT_EQ(Ids(Standard()), expected);
    // Selects New again, since the removal acts on the selection.
    dialog.SelectButton(0);
    Click(ButtonLabelled(dialog, QStringLiteral("ボタンの削除(&M)")));
    expected.erase(expected.begin());
    EXPECT_EQ(Ids(Standard()), expected);
    // The dialog's list has a row for each entry, separators too, and keeps step with the bar.
    EXPECT_EQ(dialog.ButtonList()->count(), static_cast<int>(expected.size()));

    Click(ButtonLabelled(dialog, QStringLiteral("リセット(&S)")));
    EXPECT_EQ(Ids(Standard()), kStandardIds);
}

TEST_F(ToolBarTest, CustomizeCreatesRenamesAndDeletesUpToTenBarsOfTheUsersOwn) {
    Start();
    CustomizeDialog& dialog = OpenCustomize();
    QPushButton* create = ButtonLabelled(dialog, QStringLiteral("新規作成(&N)"));
    // The name field shows the selected bar's name; a second "標準" would not tell them apart.
    EXPECT_EQ(dialog.NameEdit()->text(), QStringLiteral("標準"));
    Click(create);
    // Nine more, which with the one made above is ten.
    for (int i = 2; i <= 10; ++i) {
        dialog.NameEdit()->setText(QStringLiteral("バー %1").arg(i));
        Click(create);
    }
    EXPECT_FALSE(create->isEnabled()) << "ten is the most";
    const std::vector<CommandToolBar*> bars = Frame().ToolBars().Bars();
    // The standard bar is at 0 and the user's bars follow in the order they were made, so index i
    // below is user bar i.
    ASSERT_EQ(bars.size(), 11u);
    for (UINT i = 1; i <= 10; ++i) {
        const CommandToolBar& bar = *bars[i];
        // Ids are handed out without gaps: bar 1 has ID_VIEW_USER_TOOLBAR1 and bar 10 the id nine
        // above it.
        EXPECT_EQ(bar.BarId(), ID_VIEW_USER_TOOLBAR1 + i - 1);
        // The first bar was created while the field still showed the standard bar's name, so it
        // got a numbered default name instead.
        EXPECT_EQ(bar.windowTitle(),
                  i == 1 ? QStringLiteral("ユーザー定義 1") : QStringLiteral("バー %1").arg(i));
        EXPECT_NE(bar.CustomizeButton(), nullptr);
        EXPECT_TRUE(bar.isMovable());
    }
    // The limit holds in the frame as well, not just through the disabled button.
    EXPECT_EQ(Frame().OnUserToolBarCreated(QStringLiteral("11")), nullptr);

    // The bar menu lists every bar with its check mark, then the customize command.
    std::unique_ptr<QMenu> barMenu(Frame().createPopupMenu());
    QStringList entries;
    for (const QAction* action : barMenu->actions())
        entries.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    // Eleven bars, a separator and the customize command make 13. Entry 0 is the standard bar, so
    // entry 10 is the tenth user bar.
    EXPECT_EQ(entries.size(), 13);
    EXPECT_EQ(entries.front(), QStringLiteral("標準"));
    EXPECT_EQ(entries[10], QStringLiteral("バー 10"));
    EXPECT_EQ(entries.back(), QStringLiteral("カスタマイズ..."));
    EXPECT_TRUE(barMenu->actions().front()->isChecked());

    dialog.SelectBar(ID_VIEW_USER_TOOLBAR3);
    dialog.NameEdit()->setText(QStringLiteral("お気に入り"));
    Click(ButtonLabelled(dialog, QStringLiteral("名前の変更(&R)")));
    EXPECT_EQ(Frame().ToolBars().Bar(ID_VIEW_USER_TOOLBAR3)->windowTitle(),
              QStringLiteral("お気に入り"));
    // Bar 3 is still selected after its new name, so it is the one deleted. That leaves nine, and
    // creating is possible again.
    Click(ButtonLabelled(dialog, QStringLiteral("削除(&D)")));
    EXPECT_EQ(Frame().ToolBars().Bar(ID_VIEW_USER_TOOLBAR3), nullptr);
    EXPECT_TRUE(create->isEnabled());

    // The program's own bar can be neither deleted nor renamed.
    dialog.SelectBar(AFX_IDW_TOOLBAR);
    EXPECT_FALSE(ButtonLabelled(dialog, QStringLiteral("削除(&D)"))->isEnabled());
    EXPECT_FALSE(ButtonLabelled(dialog, QStringLiteral("名前の変更(&R)"))->isEnabled());
}

TEST_F(ToolBarTest, UserImagesFromTheWorkingFolderCanBeGivenToButtons) {
    // Written before Start(), because the images are loaded from the working folder when the
    // program starts.
    ASSERT_TRUE(UserImageStrip().save(WorkFile(QStringLiteral("UserImages.bmp")), "BMP"));
    Start();
    ASSERT_EQ(Frame().ToolBars().UserImages().size(), 3u);
    CustomizeDialog& dialog = OpenCustomize();
    EXPECT_EQ(dialog.UserImageList()->count(), 3);
    dialog.SelectBar(AFX_IDW_TOOLBAR);
    dialog.SelectButton(0);
    // Row 1 is the green image of the strip.
    dialog.UserImageList()->setCurrentRow(1);
    Click(ButtonLabelled(dialog, QStringLiteral("イメージの割り当て(&P)")));
    EXPECT_EQ(Standard().Buttons().front().userImage, 1);
    const QImage shown = IconImage(Standard().ButtonAt(0)->icon());
    // A pixel from the middle, away from any edge that fitting a 16 x 15 image to the button might
    // touch.
    EXPECT_EQ(shown.pixelColor(8, 7), QColor(0, 255, 0));
    Click(ButtonLabelled(dialog, QStringLiteral("既定のイメージ(&F)")));
    // -1 means that the button has no user image and shows its default one.
    EXPECT_EQ(Standard().Buttons().front().userImage, -1);
}

TEST_F(ToolBarTest, ABadUserImagesFileIsPassedOverSilently) {
    {
        // The inner scope closes the file, so that everything is on disk before its size is read
        // and halved below.
        QFile file(WorkFile(QStringLiteral("UserImages.bmp")));
        ASSERT_TRUE(UserImageStrip().save(&file, "BMP"));
    }
    QFile file(WorkFile(QStringLiteral("UserImages.bmp")));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // The header survives and still promises a full picture, but half of the file is gone: it
    // looks like a bitmap and cannot be read as one.
    ASSERT_TRUE(file.resize(file.size() / 2));
    file.close();
    Start();
    EXPECT_FALSE(Frame().ToolBars().HasUserImages());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // With no images to choose from, the dialog's list is disabled.
    EXPECT_FALSE(OpenCustomize().UserImageList()->isEnabled());
}

// Alt and a drag of a button: dropped on a bar, it goes there; dropped off the bars, it goes.
TEST_F(ToolBarTest, AltDragMovesAButtonAndDraggingItOffTheBarsRemovesIt) {
    Start();
    auto drag = [](QToolButton* button, QWidget* target, QPoint at) {
        const QPoint onButton = button->rect().center();
        QTest::mousePress(button, Qt::LeftButton, Qt::AltModifier, onButton);
        QTest::mouseMove(button, onButton + QPoint(5, 0));
        // The button pressed keeps the mouse during a drag, so the release goes to it and not to
        // the target. The drop point is therefore taken from the target to the screen and from
        // there into the button's own coordinates, where it may lie far outside the button.
        QTest::mouseRelease(button, Qt::LeftButton, Qt::AltModifier,
                            button->mapFromGlobal(target->mapToGlobal(at)));
        ProcessEvents();
    };
    // New goes between Print and About: onto About's left half.
    QToolButton* about = Standard().ButtonAt(9);
    // Two pixels from the left edge is in the left half, which means in front of About; the height
    // is only halved to stay on the button.
    drag(Standard().ButtonAt(0), about, QPoint(2, about->height() / 2));
    EXPECT_EQ(Ids(Standard()),
              (std::vector<UINT>{ID_FILE_OPEN, ID_FILE_SAVE, 0, ID_EDIT_CUT, ID_EDIT_COPY,
                                 ID_EDIT_PASTE, 0, ID_FILE_PRINT, ID_FILE_NEW, ID_APP_ABOUT}));
    EXPECT_EQ(View().GetTurnState().m_turn, 1);
    // A greyed button moves too; dropped on the game view it leaves the bar.
    drag(Standard().ButtonAt(3), ViewWidget(), QPoint(500, 250));
    EXPECT_EQ(Ids(Standard()),
              (std::vector<UINT>{ID_FILE_OPEN, ID_FILE_SAVE, 0, ID_EDIT_COPY, ID_EDIT_PASTE, 0,
                                 ID_FILE_PRINT, ID_FILE_NEW, ID_APP_ABOUT}));
    // Without Alt a click is a click.
    View().SetTurnState({.m_turn = 4});
    // After both drags New is at 7: Open, Save, separator, Copy, Paste, separator, Print, New. The
    // turn was set to 4, so falling back to 1 shows that the click started a new game.
    QTest::mouseClick(Standard().ButtonAt(7), Qt::LeftButton);
    EXPECT_EQ(View().GetTurnState().m_turn, 1);
}

TEST_F(ToolBarTest, ANewBarIsListedAsShownAndRenameRefusesAnotherBarsName) {
    Start();
    CustomizeDialog& dialog = OpenCustomize();
    // Made while the field shows the standard bar's name, so this bar is called "ユーザー定義 1"; the
    // second takes the name typed in.
    Click(ButtonLabelled(dialog, QStringLiteral("新規作成(&N)")));
    dialog.NameEdit()->setText(QStringLiteral("私のバー"));
    Click(ButtonLabelled(dialog, QStringLiteral("新規作成(&N)")));
    ProcessEvents();
    ASSERT_EQ(dialog.BarList()->count(), 3);
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        // Each row carries the id of its bar as user data, so the check does not depend on the
        // order of the rows.
        const UINT id = dialog.BarList()->item(row)->data(Qt::UserRole).toUInt();
        EXPECT_TRUE(Frame().ToolBars().Bar(id)->isVisible());
        EXPECT_EQ(dialog.BarList()->item(row)->checkState(), Qt::Checked);
    }

    dialog.SelectBar(ID_VIEW_USER_TOOLBAR1);
    QPushButton* rename = ButtonLabelled(dialog, QStringLiteral("名前の変更(&R)"));
    // Names of other bars are refused, also with spaces around them, and so is an empty one. The
    // bar's own name is allowed. The order matters: an allowed rename takes effect, so "ユーザー定義 1"
    // has to come before the name that replaces it.
    const struct {
        const char* name;
        bool allowed;
    } names[] = {
        {"標準", false}, {"私のバー", false},      {"  私のバー ", false},
        {"", false},     {"ユーザー定義 1", true}, {"お気に入り", true},
    };
    for (const auto& name : names) {
        SCOPED_TRACE(name.name);
        dialog.NameEdit()->setText(QString::fromUtf8(name.name));
        EXPECT_EQ(rename->isEnabled(), name.allowed);
        // The same answer is asked of the bar set directly: the rule is not just a matter of the
        // dialog disabling its button.
        EXPECT_EQ(
            Frame().ToolBars().RenameToolBar(ID_VIEW_USER_TOOLBAR1, QString::fromUtf8(name.name)),
            name.allowed);
    }
    EXPECT_EQ(Frame().ToolBars().Bar(ID_VIEW_USER_TOOLBAR1)->windowTitle(),
              QStringLiteral("お気に入り"));
}

// The customize button of a bar shows one arrow: one patch of ink on its ground.
TEST_F(ToolBarTest, TheCustomizeButtonShowsOneArrow) {
    Start();
    const QImage image = Standard().CustomizeButton()->grab().toImage();
    // A pixel near the corner, one step in from the edge, is taken as the background.
    const QRgb ground = image.pixel(1, 1);
    // One mark for each pixel, at y * width + x: -1 for not yet reached, otherwise the number of
    // its patch.
    std::vector<int> patch(static_cast<std::size_t>(image.width() * image.height()), -1);
    const auto ink = [&](int x, int y) {
        const QRgb p = image.pixel(x, y);
        // Only a clear difference in grey counts as ink, so soft edges and faint shading make no
        // patches of their own.
        return std::abs(qGray(p) - qGray(ground)) > 60;
    };
    int patches = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (!ink(x, y) || patch[static_cast<std::size_t>(y * image.width() + x)] >= 0)
                continue;
            // Fills the patch from its first pixel with a list of open points instead of
            // recursion, so a large patch cannot use up the stack.
            std::vector<QPoint> open{{x, y}};
            while (!open.empty()) {
                const QPoint at = open.back();
                open.pop_back();
                // Neighbours are added unchecked, so points outside the image turn up here and
                // must be dropped before the index is computed.
                if (at.x() < 0 || at.y() < 0 || at.x() >= image.width() || at.y() >= image.height())
                    continue;
                int& mark = patch[static_cast<std::size_t>(at.y() * image.width() + at.x())];
                if (mark >= 0 || !ink(at.x(), at.y()))
                    continue;
                mark = patches;
                // Only the four direct neighbours count: two shapes that touch at a corner are
                // still two patches.
                for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
                    open.push_back(at + step);
            }
            ++patches;
        }
    EXPECT_EQ(patches, 1);
}

// A screen reader opens the customize button's menu by the action the button lists, is
// answered before the menu's own loop runs, and hears that the menu opened.
TEST_F(ToolBarTest, AScreenReaderOpensTheCustomizeMenuAndHearsIt) {
    Start();
    View().MakeWordsAlways();
    QToolButton* button = Standard().CustomizeButton();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("カスタマイズ..."));
    QAccessibleActionInterface* actions = accessible->actionInterface();
    ASSERT_NE(actions, nullptr);
    const QString showMenu = QAccessibleActionInterface::showMenuAction();
    ASSERT_EQ(actions->actionNames(), QStringList{showMenu});

    std::string said;
    QTimer closer;
    // An open menu runs a loop of its own, so the test looks in from a timer. It does nothing
    // until the menu is visible, then notes the status and closes the menu, which also ends that
    // loop.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (!button->menu()->isVisible())
            return;
        said = View().AccessibleStatus();
        button->menu()->close();
    });
    closer.start(10);
    actions->doAction(showMenu);
    // The menu is not open yet when doAction returns: the caller has its answer first, and the
    // menu opens once events are processed in the wait below.
    EXPECT_FALSE(button->menu()->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !said.empty(); }, 5000)) << "the menu never showed";
    EXPECT_EQ(said, "メニューを開きました: カスタマイズ...");
}

} // namespace
} // namespace tesu::test
